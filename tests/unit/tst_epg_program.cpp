/*
 * Checks how one guide item in JSON becomes an EpgProgram, and what that programme then reports
 * about itself at a given moment. The items pass through read() into EpgProgram::fromXtreamJson,
 * where missing or unusable times fall back to the current time, so the results depend on the
 * clock and the time zone. The zone is therefore fixed once before the first test, and the clock
 * is set to 20:30 before each test and cleared after it. The tests of the derived views put their
 * own time in the clock once the programme is parsed.
 */
#include "core/clock.h"
#include "models/epg_program.h"

#include <QtTest>
#include <ctime>

using namespace velmora;

namespace {

// 2024-05-01 20:00:00 in the test's zone (UTC-3) is 23:00:00Z.
constexpr qint64 eightPm = 1714604400;

// The second argument adds milliseconds, so at(eightPm, 30 * 60 * 1000) is 20:30.
QDateTime at(qint64 seconds, qint64 extraMs = 0)
{
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + extraMs);
}

EpgProgram read(const char *json, const QString &channel = QStringLiteral("42"))
{
    return EpgProgram::fromXtreamJson(nlohmann::ordered_json::parse(json), channel);
}

} // namespace

class TestEpgProgram : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A fixed zone without daylight saving, so local times are known.
        qputenv("TZ", "BRT3");
        // tzset() makes the C library read TZ again; without it a zone loaded earlier could stay
        // in use. TZ counts hours west of UTC as positive, so "BRT3" is UTC-3.
        tzset();
    }
    // Runs before each data row too, so a time set by one row of derivedViews does not reach the
    // next.
    void init() { Clock::setSource([] { return at(eightPm, 30 * 60 * 1000); }); }
    void cleanup() { Clock::setSource({}); }

    void timestampsAreLocalTime()
    {
        // The start is a JSON number and the stop a string of digits; both forms must be read as
        // seconds.
        const EpgProgram program = read(R"({"title":"Jornal","start_timestamp":1714604400,"stop_timestamp":"1714608000"})");
        QCOMPARE(program.start, at(eightPm));
        QCOMPARE(program.end, at(eightPm + 3600));
        QCOMPARE(program.timeRange(), QStringLiteral("20:00 - 21:00"));
        QCOMPARE(program.channelId, QStringLiteral("42"));
        // Comparing the dumped bytes also fixes the order of the keys, null for absent values, and
        // times written as local time with milliseconds and no offset.
        QCOMPARE(QByteArray::fromStdString(program.toJson().dump()),
                 QByteArray(R"({"title":"Jornal","description":null,"start":"2024-05-01T20:00:00.000","end":"2024-05-01T21:00:00.000","category":null,"icon":null,"channel_id":"42"})"));
        QCOMPARE(program.toString(), QStringLiteral("EpgProgram{title: Jornal, time: 20:00 - 21:00, isNow: true}"));
    }

    // Values that are not whole positive seconds mean "now"; an end not after the start becomes start + 1 h.
    void timestampRule_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        const QDateTime now = at(eightPm, 30 * 60 * 1000);
        // The text under "start" is taken first and the valid start_timestamp is not used in its
        // place. As the text is not a whole number, the start becomes 20:30, not 20:00.
        QTest::newRow("date-time text start wins over timestamp")
            << QByteArray(R"({"start":"2024-05-01 20:00:00","start_timestamp":1714604400,"end":1714611600})") << now << at(eightPm + 7200);
        // The missing end becomes "now", 20:30. That is later than the 20:00 start, so the
        // one-hour rule does not apply.
        QTest::newRow("past start, no end") << QByteArray(R"({"start":1714604400})") << at(eightPm) << now;
        QTest::newRow("end before start") << QByteArray(R"({"start":1714608000,"end":1714604400})") << at(eightPm + 3600) << at(eightPm + 7200);
        QTest::newRow("end equals start") << QByteArray(R"({"start":1714604400,"end":1714604400})") << at(eightPm) << at(eightPm + 3600);
        QTest::newRow("nothing") << QByteArray("{}") << now << now.addSecs(3600);
        QTest::newRow("decimal is not whole") << QByteArray(R"({"start":1714604400.0})") << now << now.addSecs(3600);
        // Both values become "now", which leaves the end equal to the start, so the end moves on
        // to 21:30.
        QTest::newRow("zero and negative") << QByteArray(R"({"start":0,"end":-5})") << now << now.addSecs(3600);
        QTest::newRow("empty text") << QByteArray(R"({"start":"","end_timestamp":1714611600})") << now << at(eightPm + 7200);
        // The number is whole and positive, but as milliseconds it would be about 1e20, beyond the
        // 9.2e18 that a qint64 can hold.
        QTest::newRow("beyond representable") << QByteArray(R"({"start":99999999999999999})") << now << now.addSecs(3600);
        QTest::newRow("stop_time last") << QByteArray(R"({"start_time":"1714604400","stop_time":"1714606200"})") << at(eightPm) << at(eightPm + 1800);
    }
    void timestampRule()
    {
        QFETCH(QByteArray, item);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        const EpgProgram program = read(item.constData());
        QCOMPARE(program.start, start);
        QCOMPARE(program.end, end);
    }

    void textsAndDefaults()
    {
        // "YWJj" = "abc" (three letters: stays), "w6fDo28gZGUgVGVzdGU=" = "ção de Teste" (decoded).
        const EpgProgram shortTitle = read(R"({"title":"YWJj","desc":"w6fDo28gZGUgVGVzdGU=","genre":"w6fDo28gZGUgVGVzdGU=","logo":"w6fDo28gZGUgVGVzdGU="})");
        QCOMPARE(shortTitle.title, QStringLiteral("YWJj"));
        QCOMPARE(shortTitle.description, QStringLiteral("ção de Teste"));
        QCOMPARE(shortTitle.category, QStringLiteral("ção de Teste"));
        // The icon keeps its text as it came, although the same text is decoded in the description
        // and the category.
        QCOMPARE(shortTitle.icon, QStringLiteral("w6fDo28gZGUgVGVzdGU="));
        const EpgProgram defaults = read("{}");
        QCOMPARE(defaults.title, QStringLiteral("Programa"));
        QCOMPARE(defaults.description, std::nullopt);
        // "name" supplies the title when "title" is absent, and a number there is turned into
        // text.
        QCOMPARE(read(R"({"name":7})").title, QStringLiteral("7"));
    }

    void guideBase64Rule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("readable") << "Tm90w61jaWFz" << "Notícias";
        QTest::newRow("three characters stay") << "YWJj" << "YWJj";
        QTest::newRow("only punctuation stays") << "ISEhIQ==" << "ISEhIQ==";
        QTest::newRow("replacement character stays") << "77+9YWJj" << "77+9YWJj";
        QTest::newRow("not base64") << "Jornal Nacional" << "Jornal Nacional";
    }
    void guideBase64Rule()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        nlohmann::ordered_json item{{"title", text.toStdString()}};
        QCOMPARE(EpgProgram::fromXtreamJson(item, QString()).title, result);
    }

    void derivedViews_data()
    {
        QTest::addColumn<qint64>("nowMs");
        QTest::addColumn<bool>("isNow");
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("remaining");
        const qint64 start = eightPm * 1000;
        // The programme runs 20:00 to 23:00.
        QTest::newRow("middle") << start + 90 * 60000 << true << 0.5 << "1h 30m";
        // 29 min 20 s are 1760 of 10800 seconds. What remains is 2h 30m 40s, and the seconds are
        // dropped, not rounded up.
        QTest::newRow("2h 30m and seconds left") << start + 29 * 60000 + 20000 << true << 1760.0 / 10800.0 << "2h 30m";
        QTest::newRow("45m left") << start + 135 * 60000 << true << 0.75 << "45m";
        // With five seconds left the programme is still on air, so the text is "0m" and not yet
        // "Finalizado".
        QTest::newRow("last seconds") << start + 3 * 3600000 - 5000 << true << 10795.0 / 10800.0 << "0m";
        QTest::newRow("before start") << start - 1000 << false << 0.0 << "Não iniciado";
        QTest::newRow("after end") << start + 3 * 3600000 + 1 << false << 0.0 << "Finalizado";
        // The start itself does not count as on air, yet the remaining time is already the full
        // three hours and not "Não iniciado".
        QTest::newRow("exactly at start") << start << false << 0.0 << "3h 0m";
    }
    void derivedViews()
    {
        QFETCH(qint64, nowMs);
        QFETCH(bool, isNow);
        QFETCH(double, progress);
        QFETCH(QString, remaining);
        const EpgProgram program = read(R"({"start":1714604400,"end":1714615200})");
        // The clock is replaced after parsing, which is possible because the item gives both times
        // and the programme asks the clock when its methods are called.
        Clock::setSource([nowMs] { return QDateTime::fromMSecsSinceEpoch(nowMs); });
        QCOMPARE(program.isNow(), isNow);
        // QCOMPARE allows doubles a small relative difference, but against 0.0 that tolerance is
        // nil, so the rows that expect 0.0 need an exact zero.
        QCOMPARE(program.progress(), progress);
        QCOMPARE(program.timeRemaining(), remaining);
    }
};

QTEST_GUILESS_MAIN(TestEpgProgram)
#include "tst_epg_program.moc"
