// Which programme is on air and which comes next, by the rules the guide views rely on, with the
// clock pinned so that "now" sits exactly on programme boundaries.
#include "core/clock.h"
#include "screens/player/guide/epg_guide.h"

#include <QtTest>

using namespace velmora;

namespace {

// Programme times are counted in minutes from this moment, so an offset of 0 falls exactly on
// "now".
const QDateTime pinnedNow(QDate(2024, 5, 1), QTime(20, 0));

// A programme from startMinutes to endMinutes relative to the pinned now.
EpgProgram program(const QString &title, int startMinutes, int endMinutes)
{
    EpgProgram result;
    result.title = title;
    result.start = pinnedNow.addSecs(startMinutes * 60);
    result.end = pinnedNow.addSecs(endMinutes * 60);
    // The programmes share one channel, so only their title and times tell them apart.
    result.channelId = QStringLiteral("7");
    return result;
}

using Guide = QList<EpgProgram>;

// Turns a missing programme into a text, so that the tables can expect it like a title.
QString titleOf(const std::optional<EpgProgram> &program)
{
    return program ? program->title : QStringLiteral("<none>");
}

} // namespace

class TestEpgSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Qt Test calls a _data function before init(), so the tables must take their times from
        // pinnedNow and not from the clock.
        Clock::setSource([] { return pinnedNow; });
    }
    void cleanup() { Clock::setSource({}); }

    void currentProgram_data()
    {
        QTest::addColumn<Guide>("guide");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty guide") << Guide{} << "<none>";
        QTest::newRow("on air") << Guide{program("A", -30, 0), program("B", -10, 20)} << "B";
        // A ends and B starts exactly now. Both boundaries are excluded, so for that instant
        // nothing is on air.
        QTest::newRow("starts exactly now is not on air")
            << Guide{program("A", -30, 0), program("B", 0, 30)} << "<none>";
        QTest::newRow("ends exactly now is not on air") << Guide{program("A", -30, 0)} << "<none>";
        // A is over, while B and C both cover now. The order of the list decides, not the later
        // start, so B is chosen.
        QTest::newRow("first of overlapping programmes")
            << Guide{program("A", -60, -40), program("B", -5, 5), program("C", -1, 60)} << "B";
        QTest::newRow("only future programmes") << Guide{program("A", 1, 30)} << "<none>";
    }
    void currentProgram()
    {
        QFETCH(Guide, guide);
        QFETCH(QString, expected);
        QCOMPARE(titleOf(EpgGuide::_getCurrentProgram(guide)), expected);
    }

    void nextProgram_data()
    {
        QTest::addColumn<Guide>("guide");
        QTest::addColumn<int>("onAirIndex"); // -1: no programme on air given
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty guide") << Guide{} << -1 << "<none>";
        QTest::newRow("first that starts later")
            << Guide{program("A", -10, 20), program("B", 20, 50), program("C", 50, 80)} << 0 << "B";
        // No start lies ahead, so the choice falls back to the last entry, even though C is also
        // the programme given as on air.
        QTest::newRow("all started gives the last")
            << Guide{program("A", -90, -60), program("B", -60, -1), program("C", -1, 30)} << 2 << "C";
        // B starts at now, which is not later than now, so it is reached through the fallback to
        // the last entry.
        QTest::newRow("starts exactly now is not later")
            << Guide{program("A", -30, 0), program("B", 0, 30)} << -1 << "B";
        // A starts in five minutes and would be the first later one, but it is the programme given
        // as on air, so the search goes on to B.
        QTest::newRow("the programme on air is skipped even when it starts later")
            << Guide{program("A", 5, 30), program("B", 30, 60)} << 0 << "B";
        // The second A shares its title with the one on air but starts at another time, so the
        // title alone must not decide what is skipped.
        QTest::newRow("a same-titled programme at another time is not skipped")
            << Guide{program("A", -10, 5), program("A", 5, 30), program("B", 30, 60)} << 0 << "A";
    }
    void nextProgram()
    {
        QFETCH(Guide, guide);
        QFETCH(int, onAirIndex);
        QFETCH(QString, expected);
        // An index of -1 must not reach guide.at(), which requires a valid index, so it becomes an
        // empty optional.
        const std::optional<EpgProgram> onAir =
            onAirIndex < 0 ? std::nullopt : std::optional(guide.at(onAirIndex));
        QCOMPARE(titleOf(EpgGuide::_getNextProgram(guide, onAir)), expected);
    }

    // A channel line announces the first programme that starts later, else the first of the list.
    void nextProgramOfChannelLine_data()
    {
        QTest::addColumn<Guide>("guide");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty guide") << Guide{} << "<none>";
        QTest::newRow("first that starts later")
            << Guide{program("A", -30, -10), program("B", 10, 40), program("C", 40, 70)} << "B";
        // The fallback differs from that of _getNextProgram, which would give the last entry, B,
        // for this list.
        QTest::newRow("all started gives the first")
            << Guide{program("A", -90, -60), program("B", -60, -1)} << "A";
    }
    void nextProgramOfChannelLine()
    {
        QFETCH(Guide, guide);
        QFETCH(QString, expected);
        QCOMPARE(titleOf(EpgGuide::nextProgramInfo(guide)), expected);
    }

    void formatTime_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("morning with leading zeros") << QDateTime(QDate(2024, 5, 1), QTime(8, 5)) << "08:05";
        QTest::newRow("midnight") << QDateTime(QDate(2024, 5, 1), QTime(0, 0)) << "00:00";
        // The seconds are cut off and not rounded, or 23:59:59 would turn into 00:00.
        QTest::newRow("last minute of the day") << QDateTime(QDate(2024, 5, 1), QTime(23, 59, 59)) << "23:59";
        // toUTC() keeps the instant but changes the zone it is expressed in, so the function has
        // to convert back to reach 20:00, whatever zone the machine uses.
        QTest::newRow("a UTC time is shown in local time")
            << QDateTime(QDate(2024, 5, 1), QTime(20, 0)).toUTC() << "20:00";
    }
    void formatTime()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, expected);
        QCOMPARE(EpgGuide::_formatTime(time), expected);
    }
};

QTEST_GUILESS_MAIN(TestEpgSelection)
#include "tst_epg_selection.moc"
