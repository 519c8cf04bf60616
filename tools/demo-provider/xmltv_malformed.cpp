#include "xmltv_malformed.h"

namespace demo {

namespace {

constexpr std::int64_t kSpacingSeconds = 1800;

std::string openTag(const std::string &start, const std::string &stop, const std::string &channelId)
{
    return "<programme start=\"" + start + "\" stop=\"" + stop + "\" channel=\"" + channelId + "\"";
}

// Ends an opening tag with a one-title body.
std::string withTitle(const std::string &text)
{
    return "><title lang=\"pt\">" + text + "</title></programme>";
}

} // namespace

void writeBrokenProgrammes(XmltvWriter &writer, const std::string &channelId, std::int64_t from)
{
    const auto at = [from](int step) { return xmltvTime(from + step * kSpacingSeconds, 0); };
    const std::string entries[] = {
        openTag("2024-13-45", at(1), channelId) + withTitle("Data Impossível"),
        openTag(at(2), at(1), channelId) + withTitle("Fim Antes do Começo"),
        openTag(at(2), at(3), channelId) + "><title lang=\"pt\">Título Sem Fim</programme>",
        openTag(at(3), at(4), channelId),
        openTag(at(4), at(5), "naodeclarado.br") + withTitle("Canal Não Declarado"),
        openTag(at(5), at(6), channelId) + withTitle("Sessão &bogus; da Tarde"),
        openTag(at(6), at(7), channelId) + withTitle("<![CDATA[Filme <Especial>]]>"),
    };
    for (const std::string &entry : entries) {
        writer.raw(entry);
        writer.raw("\n");
    }
}

} // namespace demo
