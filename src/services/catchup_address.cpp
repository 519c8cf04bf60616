#include "services/catchup_address.h"

#include "models/address_scheme.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcCatchup, "velmora.catchup")

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString number(qint64 value)
{
    return QString::number(value);
}

// {name:N}: the value divided by N (N of at least 1).
void replaceDivided(QString &text, const QString &name, qint64 value)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{(duration|offset):(\\d{1,9})\\}"));
    QString filled;
    qsizetype last = 0;
    for (auto match = placeholder.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(1) != name)
            continue;
        filled += QStringView(text).sliced(last, found.capturedStart() - last);
        filled += number(value / std::max<qint64>(1, found.captured(2).toLongLong()));
        last = found.capturedEnd();
    }
    filled += QStringView(text).sliced(last);
    text = filled;
}

// The appended address still goes where the stream goes.
bool keepsTheStreamsHost(const QString &streamUrl, const QString &appended)
{
    const auto authority = addressAuthority(streamUrl);
    return authority && addressScheme(appended) == addressScheme(streamUrl)
        && addressAuthority(appended) == authority;
}

QString appendedCatchupUrl(const QString &streamUrl, const QString &source, const CatchupWindow &window)
{
    if (source.isEmpty())
        return {};
    const QString address = streamUrl + filledCatchupTemplate(source, window);
    if (keepsTheStreamsHost(streamUrl, address))
        return address;
    qCWarning(lcCatchup) << "catch-up refused: the entry's catchup-source moves its stream to another host";
    return {};
}

} // namespace

QString filledCatchupTemplate(QString text, const CatchupWindow &window)
{
    const qint64 start = window.start.toSecsSinceEpoch();
    const qint64 end = window.end.toSecsSinceEpoch();
    const qint64 now = window.now.toSecsSinceEpoch();
    replaceDivided(text, QStringLiteral("duration"), end - start);
    replaceDivided(text, QStringLiteral("offset"), now - start);
    const QDateTime utcStart = window.start.toUTC();
    const std::pair<const char *, QString> values[] = {
        {"{utc}", number(start)},
        {"{utcend}", number(end)},
        {"{lutc}", number(now)},
        {"${start}", number(start)},
        {"${end}", number(end)},
        {"${timestamp}", number(now)},
        {"{duration}", number(end - start)},
        {"{Y}", utcStart.toString(QStringLiteral("yyyy"))},
        {"{m}", utcStart.toString(QStringLiteral("MM"))},
        {"{d}", utcStart.toString(QStringLiteral("dd"))},
        {"{H}", utcStart.toString(QStringLiteral("HH"))},
        {"{M}", utcStart.toString(QStringLiteral("mm"))},
        {"{S}", utcStart.toString(QStringLiteral("ss"))},
    };
    for (const auto &[placeholder, value] : values)
        text.replace(QLatin1String(placeholder), value);
    return text;
}

bool archiveHolds(int archiveDays, const CatchupWindow &window)
{
    return archiveDays > 0 && window.start < window.end && window.end <= window.now
        && window.start >= window.now.addDays(-archiveDays);
}

QString xtreamTimeshiftUrl(const QString &base, const QString &username, const QString &password,
                           const QString &streamId, const CatchupWindow &window, const QTimeZone &zone)
{
    const qint64 minutes = std::max<qint64>(1, (window.start.secsTo(window.end) + 59) / 60);
    const QString start = window.start.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
    return base + QStringLiteral("/timeshift/") + encoded(username) + u'/' + encoded(password) + u'/'
        + number(minutes) + u'/' + start + u'/' + encoded(streamId) + QStringLiteral(".ts");
}

QString m3uCatchupUrl(const QString &streamUrl, const QString &mode, const QString &source, const CatchupWindow &window)
{
    if (mode == u"default")
        return source.isEmpty() ? QString() : filledCatchupTemplate(source, window);
    if (mode == u"append")
        return appendedCatchupUrl(streamUrl, source, window);
    if (mode == u"shift") {
        const QChar separator = streamUrl.contains(u'?') ? u'&' : u'?';
        return streamUrl + separator + filledCatchupTemplate(QStringLiteral("utc={utc}&lutc={lutc}"), window);
    }
    return {};
}

} // namespace velmora
