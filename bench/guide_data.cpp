/*
 * Generates an XMLTV guide in memory, with the size and start time taken from the shape.
 * generateXmltv joins the head, the programmes of each channel in turn and the closing tag. A
 * caller can also take the pieces itself and produce the guide channel by channel, but then has to
 * add the closing tv tag. Texts derive from channel and slot numbers, so equal shapes give equal
 * guides.
 */
#include "guide_data.h"

#include <array>
#include <cstdio>

namespace {

// Inserted into the XML as they are, so a show or category containing & or < would have to be
// written escaped.
constexpr std::array shows{"Jornal da Manhã", "Bom Dia Brasil", "Sessão da Tarde", "Futebol Ao Vivo",
                           "Novela das Nove", "Documentário Natureza", "Cozinha Prática", "Desenhos Animados",
                           "Programa de Auditório", "Telejornal Regional", "Filme: A Grande Aventura",
                           "Série Policial"};
constexpr std::array categories{"Notícias", "Esportes", "Filmes", "Séries", "Infantil", "Variedades"};

// "YYYYMMDDhhmmss +0000" of an instant.
std::string xmltvStamp(std::int64_t seconds)
{
    // Splits the instant into whole days and the seconds of the day. Division truncates toward
    // zero, so this holds for instants from 1970 on.
    const std::int64_t days = seconds / 86400;
    const std::int64_t rest = seconds % 86400;
    // civil_from_days, the inverse of daysFromCivil.
    const std::int64_t z = days + 719468;
    // An era is 400 years, or 146,097 days, counted from 1 March so that a leap day falls at the
    // end of its year. For 1700000000, days is 19,675, z is 739,143, era is 5 and dayOfEra is
    // 8,658; yearOfEra comes out as 23 and dayOfYear as 258.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto dayOfEra = unsigned(z - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 8 means November, while 10 and 11 are January and February,
    // which belong to the next calendar year. The example ends as "20231114221320 +0000".
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = std::int64_t(yearOfEra) + era * 400 + (month <= 2);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld%02u%02u%02lld%02lld%02lld +0000", static_cast<long long>(year), month, day,
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest % 3600 / 60),
                  static_cast<long long>(rest % 60));
    return text;
}

} // namespace

std::string generateXmltvHead(const XmltvShape &shape)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
                      "<tv generator-info-name=\"Velmora bench\">\n";
    for (int channel = 0; channel < shape.channels; ++channel) {
        const std::string id = std::to_string(channel);
        out += "  <channel id=\"canal" + id + ".br\">\n    <display-name lang=\"pt\">Canal " + id
            + "</display-name>\n    <icon src=\"http://logos.example.com/canal" + id + ".png\" />\n  </channel>\n";
    }
    // The tv element is left open here for the programmes that follow.
    return out;
}

void appendXmltvChannelProgrammes(std::string &out, const XmltvShape &shape, int channel)
{
    // Must be spelled as in generateXmltvHead, since this id ties a programme to its channel.
    const std::string id = "canal" + std::to_string(channel) + ".br";
    // Seven days of 30-minute programmes make 336 slots. The division rounds down, and minutes
    // must not be zero.
    const int count = shape.days * 24 * 60 / shape.minutes;
    for (int slot = 0; slot < count; ++slot) {
        const std::int64_t start = shape.start + std::int64_t(slot) * shape.minutes * 60;
        // Adding the channel number makes neighbouring channels show different programmes in the
        // same slot.
        const std::string show = shows[size_t(channel + slot) % shows.size()];
        const std::string episode = std::to_string(slot % 40);
        // The stop time equals the start of the next slot, so a channel's programmes follow one
        // another without gap or overlap.
        out += "  <programme start=\"" + xmltvStamp(start) + "\" stop=\"" + xmltvStamp(start + shape.minutes * 60)
            + "\" channel=\"" + id + "\">\n    <title lang=\"pt\">" + show + "</title>\n    <sub-title lang=\"pt\">Episódio "
            + episode + "</sub-title>\n    <desc lang=\"pt\">" + show
            + ": neste episódio, os destaques do dia com convidados &amp; curiosidades.</desc>\n    <category lang=\"pt\">"
            + categories[size_t(slot) % categories.size()] + "</category>\n    <episode-num system=\"xmltv_ns\">"
            + std::to_string(channel % 5) + "." + episode + ".0/1</episode-num>\n  </programme>\n";
    }
}

std::string generateXmltv(const XmltvShape &shape)
{
    std::string out = generateXmltvHead(shape);
    for (int channel = 0; channel < shape.channels; ++channel)
        appendXmltvChannelProgrammes(out, shape, channel);
    out += "</tv>\n";
    return out;
}
