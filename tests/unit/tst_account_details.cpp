/*
 * Runs the account reader over a table of raw answers, then the Portuguese wording over a table of
 * ready values. Each _data method fills rows, and Qt Test calls the method of the same name once
 * per row. The columns hold plain values, so an unknown date is written as 0 and an unknown count
 * as -1; the test methods convert between these marks and empty optionals. The expected date texts
 * depend on the time zone that initTestCase sets before the first row.
 */
#include "services/xtream_account_answer.h"

#include <QtTest>

#include <cstdlib>
#include <ctime>

using velmora::AccountDetails;
using velmora::readAccountDetails;

namespace {

// Pastes the members in unescaped, so a row controls the exact JSON spelling, such as 2 against
// "2". They must not be empty: the comma after auth would then end the object and break the JSON.
QByteArray withUserInfo(const char *members)
{
    return QByteArray(R"({"user_info":{"auth":1,)") + members + "}}";
}

// 2030-01-01T00:00:00Z.
constexpr qint64 newYear2030 = 1893456000;

} // namespace

// What the account answer of the player API says of the account, read from untrusted answers, and
// how the account reads in Portuguese.
class TestAccountDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Dates are shown in local time: a zone behind UTC moves the new year back a day.
        qputenv("TZ", "America/Sao_Paulo");
        // Makes the C library read TZ again. At UTC-3, 2030-01-01T00:00:00Z is 21:00 on
        // 31/12/2029, the date readsInPortuguese expects.
        tzset();
    }

    void readsTheAccountAnswer_data()
    {
        // Each row must give its values in this order and with these exact types, hence qint64(0)
        // where a bare 0 would be an int.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("expiry"); // 0: unknown
        QTest::addColumn<int>("active");    // -1: unknown
        QTest::addColumn<int>("allowed");   // -1: unknown

        QTest::newRow("as texts, the common form")
            << withUserInfo(R"("status":"Active","exp_date":"1893456000","active_cons":"1","max_connections":"2")")
            << true << "Active" << newYear2030 << 1 << 2;
        QTest::newRow("as numbers")
            << withUserInfo(R"("status":"Expired","exp_date":1893456000,"active_cons":0,"max_connections":3)")
            << true << "Expired" << newYear2030 << 0 << 3;
        // A double counts when its value is whole, so 2.0 reads as 2; the "fractions" row expects
        // 0.5 to be dropped, not rounded.
        QTest::newRow("whole doubles") << withUserInfo(R"("exp_date":1893456000.0,"max_connections":2.0)") << true
                                       << "" << newYear2030 << -1 << 2;
        QTest::newRow("texts with spaces") << withUserInfo(R"("active_cons":" 1 ","max_connections":"2 ")") << true
                                           << "" << qint64(0) << 1 << 2;
        QTest::newRow("nothing said") << withUserInfo(R"("username":"ana")") << true << "" << qint64(0) << -1 << -1;
        QTest::newRow("all null")
            << withUserInfo(R"("status":null,"exp_date":null,"active_cons":null,"max_connections":null)") << true
            << "" << qint64(0) << -1 << -1;
        // A member of the wrong type is unknown by itself and does not reject the answer: true is
        // not read as 1, nor [1] as its element.
        QTest::newRow("odd types")
            << withUserInfo(R"("status":7,"exp_date":true,"active_cons":[1],"max_connections":{"n":2})") << true
            << "" << qint64(0) << -1 << -1;
        // The whole text must be a decimal integer. Reading only the leading digits would turn
        // "1.5" into 1 and "0x10" into 0.
        QTest::newRow("texts that are not numbers")
            << withUserInfo(R"("exp_date":"nunca","active_cons":"1.5","max_connections":"0x10")") << true << ""
            << qint64(0) << -1 << -1;
        QTest::newRow("fractions") << withUserInfo(R"("exp_date":1893456000.5,"active_cons":0.5)") << true << ""
                                   << qint64(0) << -1 << -1;
        QTest::newRow("negative") << withUserInfo(R"("exp_date":-5,"active_cons":-1,"max_connections":"-2")") << true
                                  << "" << qint64(0) << -1 << -1;
        // Zero means unknown for the date only; zero allowed connections is a real count and stays
        // 0, not -1.
        QTest::newRow("a zero date is no date") << withUserInfo(R"("exp_date":"0","max_connections":"0")") << true
                                                << "" << qint64(0) << -1 << 0;
        // The oversized texts are still valid JSON strings, so only their members are lost. The
        // bare number is 2^64-1, the largest unsigned 64-bit integer, which the JSON reader takes
        // but a count cannot hold.
        QTest::newRow("huge numbers")
            << withUserInfo(R"("exp_date":"99999999999999999999","active_cons":18446744073709551615,)"
                            R"("max_connections":"99999999999999999999999")")
            << true << "" << qint64(0) << -1 << -1;
        // The JSON reader refuses an integer past 64 bits, as the login check does.
        QTest::newRow("an integer past 64 bits") << withUserInfo(R"("max_connections":99999999999999999999)")
                                                 << false << "" << qint64(0) << -1 << -1;
        // Both are whole, so only their size rules them out: 1e300 is past 64 bits and 1e15 past
        // an int. The range has to be checked before converting, as an out-of-range double to
        // integer conversion is undefined in C++.
        QTest::newRow("huge doubles") << withUserInfo(R"("exp_date":1e300,"max_connections":1e15)") << true << ""
                                      << qint64(0) << -1 << -1;
        // This row and the next sit one second apart on either side of the latest date accepted.
        QTest::newRow("past the year 9999") << withUserInfo(R"("exp_date":253402300800)") << true << "" << qint64(0)
                                            << -1 << -1;
        QTest::newRow("the last day of 9999") << withUserInfo(R"("exp_date":253402300799)") << true << ""
                                              << qint64(253402300799) << -1 << -1;
        // 100001 fits an int, so a separate upper limit on counts has to drop it.
        QTest::newRow("more connections than any panel") << withUserInfo(R"("max_connections":100001)") << true << ""
                                                         << qint64(0) << -1 << -1;
        // The JSON reader turns \n and \t into a real line break and tab. The outer spaces then go
        // and the inner run becomes one space.
        QTest::newRow("status over lines") << withUserInfo(R"("status":"  Ativa\n\tagora  ")") << true
                                           << "Ativa agora" << qint64(0) << -1 << -1;
        QTest::newRow("long status") << withUserInfo(QByteArray("\"status\":\"").append(5000, 'a').append('"'))
                                     << true << QString(40, u'a') << qint64(0) << -1 << -1;
        // 39 letters and an emoji (two UTF-16 units) at the cut: the emoji goes whole.
        QTest::newRow("long status ending in an emoji")
            << withUserInfo(QByteArray("\"status\":\"").append(39, 'a').append("😀😀\"")) << true
            << QString(39, u'a') << qint64(0) << -1 << -1;

        // From here on the answer as a whole is refused and the optional is empty. The columns
        // after "read" are fillers, as the test returns before comparing them.
        QTest::newRow("user_info null") << QByteArray(R"({"user_info":null})") << false << "" << qint64(0) << -1 << -1;
        QTest::newRow("user_info a text") << QByteArray(R"({"user_info":"Active"})") << false << "" << qint64(0) << -1
                                          << -1;
        QTest::newRow("no user_info") << QByteArray(R"({"status":"Active"})") << false << "" << qint64(0) << -1 << -1;
        QTest::newRow("an array") << QByteArray(R"([{"user_info":{"status":"Active"}}])") << false << "" << qint64(0)
                                  << -1 << -1;
        QTest::newRow("cut short") << QByteArray(R"({"user_info":{"status":"Active")") << false << "" << qint64(0)
                                   << -1 << -1;
        QTest::newRow("not JSON") << QByteArray("<html>") << false << "" << qint64(0) << -1 << -1;
        // The brackets balance, so this is well-formed JSON and only its depth can refuse it.
        QTest::newRow("nested too deep")
            << QByteArray(R"({"user_info":{"status":"Active","x":)").append(QByteArray(100, '[')).append(100, ']')
                   .append("}}")
            << false << "" << qint64(0) << -1 << -1;
    }

    void readsTheAccountAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, read);
        QFETCH(QString, status);
        QFETCH(qint64, expiry);
        QFETCH(int, active);
        QFETCH(int, allowed);
        const std::optional<AccountDetails> details = readAccountDetails(answer);
        QCOMPARE(details.has_value(), read);
        // The comparison above has already failed if a row expected details, so the empty optional
        // here is the expected result.
        if (!details)
            return;
        QCOMPARE(details->status(), status);
        QCOMPARE(details->expiresAt() ? details->expiresAt()->toSecsSinceEpoch() : 0, expiry);
        QCOMPARE(details->activeConnections().value_or(-1), active);
        QCOMPARE(details->allowedConnections().value_or(-1), allowed);
    }

    void readsInPortuguese_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("expiry"); // 0: unknown
        QTest::addColumn<int>("active");    // -1: unknown
        QTest::addColumn<int>("allowed");   // -1: unknown
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QString>("expiryText");
        QTest::addColumn<QString>("connectionsText");

        QTest::newRow("active, both counts")
            << "Active" << newYear2030 << 1 << 2 << true << "Ativa" << "31/12/2029" << "1 de 2";
        // The known status words match in any letter case; "Trial" below shows that other words
        // pass through unchanged.
        QTest::newRow("expired, in capitals") << "EXPIRED" << qint64(0) << -1 << -1 << true << "Expirada" << "" << "";
        QTest::newRow("disabled") << "disabled" << qint64(0) << -1 << -1 << true << "Desativada" << "" << "";
        QTest::newRow("banned") << "Banned" << qint64(0) << -1 << -1 << true << "Bloqueada" << "" << "";
        QTest::newRow("another word as written") << "Trial" << qint64(0) << -1 << -1 << true << "Trial" << "" << "";
        // With one count missing the wording changes instead of showing a gap: "3 em uso" without
        // a limit, "até 4" without a number in use.
        QTest::newRow("only the connections open") << "" << qint64(0) << 3 << -1 << true << "" << "" << "3 em uso";
        QTest::newRow("only the connections allowed") << "" << qint64(0) << -1 << 4 << true << "" << "" << "até 4";
        // Two days after the epoch is midnight UTC on 3 January, still 21:00 on the 2nd in the
        // test's zone.
        QTest::newRow("only the date") << "" << qint64(86400 * 2) << -1 << -1 << true << "" << "02/01/1970" << "";
        QTest::newRow("nothing known") << "" << qint64(0) << -1 << -1 << false << "" << "" << "";
    }

    void readsInPortuguese()
    {
        QFETCH(QString, status);
        QFETCH(qint64, expiry);
        QFETCH(int, active);
        QFETCH(int, allowed);
        QFETCH(bool, present);
        QFETCH(QString, statusText);
        QFETCH(QString, expiryText);
        QFETCH(QString, connectionsText);
        const auto known = [](int count) { return count < 0 ? std::nullopt : std::optional(count); };
        // An expiry of 0 becomes an empty optional, so no row can stand for the epoch itself.
        // fromSecsSinceEpoch() gives local time, which is why the zone matters to expiryText().
        const AccountDetails details(status,
                                     expiry ? std::optional(QDateTime::fromSecsSinceEpoch(expiry)) : std::nullopt,
                                     known(active), known(allowed));
        QCOMPARE(details.present(), present);
        QCOMPARE(details.statusText(), statusText);
        QCOMPARE(details.expiryText(), expiryText);
        QCOMPARE(details.connectionsText(), connectionsText);
    }
};

QTEST_GUILESS_MAIN(TestAccountDetails)
#include "tst_account_details.moc"
