#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace velmora {

// A past programme to play again from a provider's archive.
struct CatchupWindow
{
    QDateTime start;  // the programme's start and end
    QDateTime end;
    QDateTime now;    // when it is asked for ({lutc}, ${timestamp}, {offset})
};

// Whether an archive of this many days holds a programme: started, ended, and within the days.
[[nodiscard]] bool archiveHolds(int archiveDays, const CatchupWindow &window);

// An Xtream archive address: {base}/timeshift/{user}/{password}/{minutes}/{YYYY-MM-DD:HH-MM}/{id}.ts,
// the start written in the provider's time zone. Credentials and id go in percent-encoded.
[[nodiscard]] QString xtreamTimeshiftUrl(const QString &base, const QString &username, const QString &password,
                                         const QString &streamId, const CatchupWindow &window, const QTimeZone &zone);

// An M3U entry's archive address by its catchup mode: "default" fills the catchup-source template,
// "append" appends the filled template to the stream's address, "shift" appends
// "utc={utc}&lutc={lutc}" as a query. The empty text for an unknown mode or a mode that needs a
// template the entry lacks, and for an "append" that would leave the stream's scheme or authority
// (user info, host, port): a stream address that ends with its host lets "@other/..." or
// ".other.example/..." send the request, and what it carries, elsewhere.
[[nodiscard]] QString m3uCatchupUrl(const QString &streamUrl, const QString &mode, const QString &source,
                                    const CatchupWindow &window);

// A catchup-source template with its placeholders filled: {utc} {utcend} {lutc} ${start} ${end}
// ${timestamp} as seconds since the epoch; {duration} in seconds, {duration:N} divided by N (60 for
// minutes); {offset:N} the seconds since the start divided by N; {Y} {m} {d} {H} {M} {S} the start's
// fields in UTC.
[[nodiscard]] QString filledCatchupTemplate(QString text, const CatchupWindow &window);

} // namespace velmora
