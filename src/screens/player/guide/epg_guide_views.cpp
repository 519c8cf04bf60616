// The view data of the guide: what the panel, the channel lines and the dialog show, worked out
// in C++ so the QML views stay pure functions of the guide.
#include "screens/player/guide/epg_guide.h"

namespace velmora {

namespace {

QVariantMap programView(const std::optional<EpgProgram> &program)
{
    if (!program)
        return {};
    return {
        {QStringLiteral("title"), program->title},
        {QStringLiteral("description"), program->description.value_or(QString())},
        {QStringLiteral("startText"), EpgGuide::_formatTime(program->start)},
        {QStringLiteral("endText"), EpgGuide::_formatTime(program->end)},
        {QStringLiteral("timeRange"), program->timeRange()},
        {QStringLiteral("timeRemaining"), program->timeRemaining()},
        {QStringLiteral("progress"), program->progress()},
        {QStringLiteral("isNow"), program->isNow()},
    };
}

} // namespace

QString EpgGuide::_formatTime(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QVariantMap EpgGuide::currentProgramView(const QString &channelId) const
{
    return programView(m_currentProgramByChannel.value(channelId));
}

QVariantMap EpgGuide::nextProgramView(const QString &channelId) const
{
    return programView(nextProgramInfo(m_programsByChannel.value(channelId)));
}

QVariantMap EpgGuide::comingProgramView(const QString &channelId) const
{
    // _getNextProgram falls back to the last programme, so only an empty guide gives none.
    return programView(
        _getNextProgram(m_programsByChannel.value(channelId), m_currentProgramByChannel.value(channelId)));
}

QVariantList EpgGuide::programsView(const QString &channelId) const
{
    const std::optional<EpgProgram> onAir = m_currentProgramByChannel.value(channelId);
    QVariantList lines;
    for (const EpgProgram &program : m_programsByChannel.value(channelId)) {
        QVariantMap line = programView(program);
        // Highlighted by title, so a repeat of the programme on air is highlighted too.
        line.insert(QStringLiteral("isOnAir"), onAir && onAir->title == program.title);
        lines.append(line);
    }
    return lines;
}

bool EpgGuide::hasGuide(const QString &channelId) const
{
    return isXtream() && (m_currentProgramByChannel.value(channelId).has_value() ||
                          !m_programsByChannel.value(channelId).isEmpty());
}

} // namespace velmora
