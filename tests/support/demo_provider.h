#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs build/velmora-demo-provider on a free loopback port for one test and keeps its request
// log (one stderr line per request, stamped with the time it arrived) so tests can check which
// requests a flow made and how they were spaced.
class DemoProvider : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *username = "demo";
    static constexpr const char *password = "demo123";
    // Well-known catalogue entries (see tools/demo-provider).
    static constexpr int missingMediaMovieId = 100002; // listed, but its media answers 404
    static constexpr int firstMovieId = 100001;
    static constexpr int autoPlaySeriesId = 1;         // seasons 1 and 2 of 6-second episodes
    static constexpr int unorderedSeasonsSeriesId = 2; // season keys "10", "2", "1"
    static constexpr int arrayFormSeriesId = 3;
    static constexpr int duplicatesSeriesId = 4;
    static constexpr int placeholdersSeriesId = 5;
    static constexpr int bareArrayGuideChannel = 2;
    static constexpr int controlCharGuideChannel = 3;
    static constexpr int noGuideChannel = 4;
    static constexpr int untitledGuideChannel = 5;

    using TimedLine = QPair<qint64, QString>; // ms since the epoch, log line

    DemoProvider();
    ~DemoProvider() override;

    // Starts the provider with --port 0 and a media cache shared by all tests of a run; the first
    // start may generate the media, hence the long wait for the listening line.
    bool start(const QStringList &extraArguments = {});
    [[nodiscard]] QString baseUrl() const { return m_baseUrl; }
    // player_api.php with the demo credentials and an optional query tail such as "&action=...".
    [[nodiscard]] QString apiUrl(const QString &query = {}) const;

    [[nodiscard]] QStringList requestLog() const;
    [[nodiscard]] QList<TimedLine> timedRequestLog() const { return m_log; }
    [[nodiscard]] int countRequests(const QString &substring) const;
    void clearRequestLog() { m_log.clear(); }

private:
    void readLog();

    QProcess m_process;
    QString m_baseUrl;
    QByteArray m_partialLine;
    QList<TimedLine> m_log;
};
