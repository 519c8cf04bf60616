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

namespace {

// The full guide's programmes a view reads at most: what is on and next for a line, a few days for
// the dialog.
constexpr qsizetype onAirAndNext = 3;
constexpr qsizetype dialogLines = 100;

} // namespace

bool EpgGuide::hasShortGuide(const QString &channelId) const
{
    return m_currentProgramByChannel.value(channelId).has_value() || !m_programsByChannel.value(channelId).isEmpty();
}

QList<EpgProgram> EpgGuide::programsFor(const QString &channelId, qsizetype limit) const
{
    const QList<EpgProgram> programs = m_programsByChannel.value(channelId);
    return programs.isEmpty() ? m_fullGuide.programmes(channelId, limit) : programs;
}

std::optional<EpgProgram> EpgGuide::onAirOf(const QString &channelId) const
{
    if (hasShortGuide(channelId))
        return m_currentProgramByChannel.value(channelId);
    return _getCurrentProgram(m_fullGuide.programmes(channelId, onAirAndNext));
}

QVariantMap EpgGuide::currentProgramView(const QString &channelId) const
{
    return programView(onAirOf(channelId));
}

QVariantMap EpgGuide::nextProgramView(const QString &channelId) const
{
    return programView(nextProgramInfo(programsFor(channelId, onAirAndNext)));
}

QVariantMap EpgGuide::comingProgramView(const QString &channelId) const
{
    // _getNextProgram falls back to the last programme, so only an empty guide gives none.
    return programView(_getNextProgram(programsFor(channelId, onAirAndNext), onAirOf(channelId)));
}

QVariantList EpgGuide::programsView(const QString &channelId) const
{
    const std::optional<EpgProgram> onAir = onAirOf(channelId);
    QVariantList lines;
    for (const EpgProgram &program : programsFor(channelId, dialogLines)) {
        QVariantMap line = programView(program);
        // Highlighted by title, so a repeat of the programme on air is highlighted too.
        line.insert(QStringLiteral("isOnAir"), onAir && onAir->title == program.title);
        lines.append(line);
    }
    return lines;
}

bool EpgGuide::hasGuide(const QString &channelId) const
{
    return (offersShortGuides() && hasShortGuide(channelId)) ||
           (!hasShortGuide(channelId) && m_fullGuide.has(channelId));
}

} // namespace velmora
