/*
 * Converts the short guides of given channels into one guide of the full guide's type. Each
 * rebuild makes a new guide and drops the earlier one whole, so channels left out of the list are
 * gone afterwards.
 */
#include "screens/player/guide/short_guide_rows.h"

namespace velmora {

namespace {

std::string_view viewOf(const QByteArray &bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

void addProgrammes(FullGuide::Builder &builder, const QByteArray &channelId,
                   const QList<EpgProgram> &programs)
{
    for (const EpgProgram &program : programs) {
        // The texts passed on are only views, so these byte arrays must live until addProgramme()
        // returns; a temporary in their place would leave the views dangling.
        const QByteArray title = program.title.toUtf8();
        const QByteArray description = program.description.value_or(QString()).toUtf8();
        const QByteArray category = program.category.value_or(QString()).toUtf8();
        FullGuide::ProgrammeTexts texts;
        texts.title = viewOf(title);
        texts.description = viewOf(description);
        texts.category = viewOf(category);
        builder.addProgramme(viewOf(channelId), program.start.toSecsSinceEpoch(),
                             program.end.toSecsSinceEpoch(), texts);
    }
}

} // namespace

void ShortGuideRows::rebuild(const QStringList &channelIds)
{
    FullGuide::Builder builder;
    for (const QString &channelId : channelIds) {
        const QList<EpgProgram> programs = m_source(channelId);
        // A channel without programmes is not added at all.
        if (programs.isEmpty())
            continue;
        // The id stands for the name too: the channel is only ever looked up by its id.
        const QByteArray id = channelId.toUtf8();
        builder.addChannel(viewOf(id), viewOf(id));
        addProgrammes(builder, id, programs);
    }
    m_guide = std::make_shared<const FullGuide>(builder.finish());
}

FullGuideService::Found ShortGuideRows::find(const QString &channelId) const
{
    // Before the first rebuild() there is no guide to search.
    if (!m_guide)
        return {};
    const QByteArray id = channelId.toUtf8();
    return {m_guide, m_guide->findChannel(viewOf(id), viewOf(id))};
}

} // namespace velmora
