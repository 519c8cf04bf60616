#include "services/catchup_address.h"

#include <QtTest>

using namespace velmora;

namespace {

// A programme of 2024-05-01 from 20:00 to 21:30 UTC, asked for at 23:00 UTC.
const QDateTime start = QDateTime(QDate(2024, 5, 1), QTime(20, 0), Qt::UTC);
const QDateTime end = start.addSecs(90 * 60);
const QDateTime now = start.addSecs(3 * 3600);
const CatchupWindow window{start, end, now};
// 1714593600, 1714599000, 1714604400
const QString startSeconds = QString::number(start.toSecsSinceEpoch());

} // namespace

// Addresses of past programmes in a provider's archive, for both kinds of provider.
class TestCatchupAddress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void templates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        QTest::newRow("seconds since the epoch") << "s={utc}&e={utcend}&n={lutc}" << "s=1714593600&e=1714599000&n=1714604400";
        QTest::newRow("dollar forms") << "?start=${start}&end=${end}&t=${timestamp}" << "?start=1714593600&end=1714599000&t=1714604400";
        QTest::newRow("duration in seconds and minutes") << "/{duration}/{duration:60}/" << "/5400/90/";
        QTest::newRow("offset from the start") << "{offset:1}-{offset:60}" << "10800-180";
        QTest::newRow("start fields in utc") << "{Y}-{m}-{d}:{H}-{M}-{S}" << "2024-05-01:20-00-00";
        QTest::newRow("unknown placeholders stay") << "{foo}/{duration:x}" << "{foo}/{duration:x}";
        QTest::newRow("divided by zero counts as one") << "{duration:0}" << "5400";
    }

    void templates()
    {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        QCOMPARE(filledCatchupTemplate(text, window), filled);
    }

    void m3uModes_data()
    {
        QTest::addColumn<QString>("streamUrl");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("address");
        const QString live = "http://p.example/live/u/p/3.ts";
        QTest::newRow("default fills the template")
            << live << "default" << "http://p.example/timeshift/u/p/{duration:60}/{Y}-{m}-{d}:{H}-{M}/3.ts"
            << "http://p.example/timeshift/u/p/90/2024-05-01:20-00/3.ts";
        QTest::newRow("append adds it to the stream") << live << "append" << "?utc={utc}&lutc={lutc}"
                                                      << live + "?utc=1714593600&lutc=1714604400";
        QTest::newRow("shift adds the query") << live << "shift" << "" << live + "?utc=1714593600&lutc=1714604400";
        QTest::newRow("shift after a query") << live + "?token=a" << "shift" << ""
                                             << live + "?token=a&utc=1714593600&lutc=1714604400";
        QTest::newRow("default without a template") << live << "default" << "" << "";
        QTest::newRow("unknown mode") << live << "flussonic" << "x" << "";
    }

    void m3uModes()
    {
        QFETCH(QString, streamUrl);
        QFETCH(QString, mode);
        QFETCH(QString, source);
        QFETCH(QString, address);
        QCOMPARE(m3uCatchupUrl(streamUrl, mode, source, window), address);
    }

    // An appended template may add a path or a query, never move the stream to another host:
    // a stream address that ends with its host would otherwise take user info, a longer host
    // name or a port from the template.
    void appendKeepsTheStreamsHost_data()
    {
        QTest::addColumn<QString>("streamUrl");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("kept");
        const QString bare = "http://p.example";
        QTest::newRow("query after a path") << "http://p.example/live/u/p/3.ts" << "?utc={utc}" << true;
        QTest::newRow("path after the host") << bare << "/timeshift/{utc}/3.ts" << true;
        QTest::newRow("query after the host") << bare << "?utc={utc}" << true;
        QTest::newRow("fragment after the host") << bare << "#t={utc}" << true;
        QTest::newRow("double slash is a path") << bare << "//other.example/{utc}.ts" << true;
        QTest::newRow("full address after a path is a path")
            << "http://p.example/live/3.ts" << "http://other.example/{utc}.ts" << true;
        QTest::newRow("user info before another host") << bare << "@other.example/{utc}.ts" << false;
        QTest::newRow("user info after the port") << "http://p.example:8080" << "@other.example/x" << false;
        QTest::newRow("longer host name") << bare << ".other.example/{utc}.ts" << false;
        QTest::newRow("another port") << bare << ":9999/{utc}.ts" << false;
        QTest::newRow("full address after the host") << bare << "http://other.example/{utc}.ts" << false;
        QTest::newRow("host after an empty host") << "rtmp://" << "other.example/live" << false;
        QTest::newRow("stream without a host") << "p.example" << "/x" << false;
    }

    void appendKeepsTheStreamsHost()
    {
        QFETCH(QString, streamUrl);
        QFETCH(QString, source);
        QFETCH(bool, kept);
        if (!kept)
            QTest::ignoreMessage(QtWarningMsg, "catch-up refused: the entry's catchup-source moves its stream to another host");
        const QString address = m3uCatchupUrl(streamUrl, "append", source, window);
        QCOMPARE(address, kept ? streamUrl + filledCatchupTemplate(source, window) : QString());
    }

    // The start goes in the server's time zone; credentials are percent-encoded as everywhere.
    void xtreamAddresses_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("address");
        QTest::newRow("utc") << QByteArray("UTC") << "demo123" << "http://p.example/timeshift/demo/demo123/90/2024-05-01:20-00/7.ts";
        QTest::newRow("são paulo") << QByteArray("America/Sao_Paulo") << "demo123"
                                   << "http://p.example/timeshift/demo/demo123/90/2024-05-01:17-00/7.ts";
        QTest::newRow("across midnight, east") << QByteArray("Asia/Tokyo") << "demo123"
                                               << "http://p.example/timeshift/demo/demo123/90/2024-05-02:05-00/7.ts";
        QTest::newRow("password with a slash") << QByteArray("UTC") << "a/b?c"
                                               << "http://p.example/timeshift/demo/a%2Fb%3Fc/90/2024-05-01:20-00/7.ts";
    }

    void xtreamAddresses()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, password);
        QFETCH(QString, address);
        QCOMPARE(xtreamTimeshiftUrl("http://p.example", "demo", password, "7", window, QTimeZone(zone)), address);
    }

    void archiveReach_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<qint64>("startOffset");  // seconds from now to the programme's start
        QTest::addColumn<qint64>("length");
        QTest::addColumn<bool>("held");
        QTest::newRow("ended an hour ago") << 3 << qint64(-7200) << qint64(3600) << true;
        QTest::newRow("no archive") << 0 << qint64(-7200) << qint64(3600) << false;
        QTest::newRow("still on air") << 3 << qint64(-1800) << qint64(3600) << false;
        QTest::newRow("in the future") << 3 << qint64(600) << qint64(3600) << false;
        QTest::newRow("older than the archive") << 3 << qint64(-4 * 86400) << qint64(3600) << false;
        QTest::newRow("just inside the archive") << 3 << qint64(-3 * 86400) << qint64(3600) << true;
    }

    void archiveReach()
    {
        QFETCH(int, days);
        QFETCH(qint64, startOffset);
        QFETCH(qint64, length);
        QFETCH(bool, held);
        const QDateTime programmeStart = now.addSecs(startOffset);
        QCOMPARE(archiveHolds(days, {programmeStart, programmeStart.addSecs(length), now}), held);
    }
};

QTEST_GUILESS_MAIN(TestCatchupAddress)
#include "tst_catchup_address.moc"
