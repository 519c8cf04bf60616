/*
 * Builds a guide programme from provider JSON and works out from the clock whether it is on, how
 * far it has run and how much is left. Each of these views reads the clock again, so two calls can
 * see different instants. They rely on the end being later than the start, which fromXtreamJson
 * restores when the input breaks it.
 */
#include "models/epg_program.h"

#include "core/clock.h"
#include "models/base64_text.h"
#include "models/json_text.h"

namespace velmora {

namespace {

// The largest instant a date-time can hold here: 100,000,000 days on either side of the epoch.
constexpr qint64 maxTimestampSeconds = 8'640'000'000'000;

// Guide timestamps are whole seconds since the epoch; anything else means "now".
QDateTime parseTimestamp(const std::optional<QString> &value)
{
    // Stays false when the value is missing or not a whole number, so a text such as "20:00" also
    // gives the current time.
    bool whole = false;
    const qint64 seconds = value ? value->toLongLong(&whole) : 0;
    if (!whole || seconds <= 0 || seconds > maxTimestampSeconds)
        return Clock::now();
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime();
}

std::optional<QString> decodedText(std::optional<QString> text)
{
    if (text)
        text = decodeGuideBase64(*text);
    return text;
}

QString clockTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

// Carries no zone offset, so whoever reads it back must take it as local time.
QString isoLocal(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace

EpgProgram EpgProgram::fromXtreamJson(const nlohmann::ordered_json &item, const QString &channelId)
{
    EpgProgram program;
    // The default passes through the decoder too: "Programa" is eight base64 characters, but its
    // bytes begin 3E BA, which is not UTF-8, so it comes back unchanged.
    program.title = decodeGuideBase64(firstText(item, {"title", "name"}).value_or(QStringLiteral("Programa")));
    program.description = decodedText(firstText(item, {"description", "desc", "plot"}));
    program.start = parseTimestamp(firstText(item, {"start", "start_timestamp", "start_time"}));
    program.end = parseTimestamp(firstText(item, {"end", "end_timestamp", "stop_timestamp", "stop_time"}));
    // A start of 1000 with an end of 900 or 1000 gets the end 4600, an hour after the start.
    if (program.end <= program.start)
        program.end = program.start.addSecs(3600);
    program.category = decodedText(firstText(item, {"category", "genre"}));
    program.icon = firstText(item, {"icon", "logo"});
    program.channelId = channelId;
    return program;
}

bool EpgProgram::isNow() const
{
    const QDateTime now = Clock::now();
    // Both bounds are exclusive: at the exact start or end the programme is not on.
    return now > start && now < end;
}

double EpgProgram::progress() const
{
    if (!isNow())
        return 0.0;
    const qint64 total = start.secsTo(end);
    // A programme shorter than a second can be on now with a total of 0, which must not become the
    // divisor.
    if (total <= 0)
        return 0.0;
    const qint64 elapsedMs = start.msecsTo(Clock::now());
    // Part seconds are dropped first: 1,999 ms of an hour count as 1/3600.
    return double(elapsedMs / 1000) / double(total);
}

QString EpgProgram::timeRemaining() const
{
    const QDateTime now = Clock::now();
    if (now > end)
        return QStringLiteral("Finalizado");
    if (now < start)
        return QStringLiteral("Não iniciado");
    // Rounds down to whole minutes: 65 min 59 s gives 65, shown as "1h 5m". At the exact end
    // neither test above holds, and the result is "0m".
    const qint64 leftMinutes = now.msecsTo(end) / 60000;
    const qint64 hours = leftMinutes / 60;
    const qint64 minutes = leftMinutes - 60 * hours;
    if (hours < 1)
        return QStringLiteral("%1m").arg(minutes);
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

QString EpgProgram::timeRange() const
{
    return clockTime(start) + QStringLiteral(" - ") + clockTime(end);
}

nlohmann::ordered_json EpgProgram::toJson() const
{
    return {{"title", jsonValue(title)},   {"description", jsonValue(description)},
            {"start", jsonValue(isoLocal(start))}, {"end", jsonValue(isoLocal(end))},
            {"category", jsonValue(category)},     {"icon", jsonValue(icon)},
            {"channel_id", jsonValue(channelId)}};
}

QString EpgProgram::toString() const
{
    return QStringLiteral("EpgProgram{title: %1, time: %2, isNow: %3}")
        .arg(title, timeRange(), isNow() ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace velmora
