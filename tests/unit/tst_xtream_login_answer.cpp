/*
 * Checks acceptsLogin against a table of raw answer bodies, each paired with the result it must
 * give. Qt Test calls the slot ending in _data first to fill the table, then runs the test slot of
 * the same base name once per row, so a failure is reported under the row's name. Accepted answers
 * come first, refused ones after them.
 */
#include "services/xtream_login_answer.h"

#include <QtTest>

using velmora::acceptsLogin;

// Which account answers of the player API accept a login. The login screen's check and the main
// screen's connection test both read answers this way.
class TestXtreamLoginAnswer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptsOnlyAuthorisedAccounts_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("accepted");

        // The value 1 counts as a number, a text, true or 1.0, so insisting on one JSON type would
        // fail rows here.
        QTest::newRow("auth 1") << QByteArray(R"({"user_info":{"auth":1,"status":"Active"}})") << true;
        QTest::newRow("auth as text") << QByteArray(R"({"user_info":{"auth":"1"}})") << true;
        QTest::newRow("auth true") << QByteArray(R"({"user_info":{"auth":true}})") << true;
        QTest::newRow("auth 1.0") << QByteArray(R"({"user_info":{"auth":1.0}})") << true;
        // Once auth is 1 the status plays no part, not even Expired or Disabled.
        QTest::newRow("expired account") << QByteArray(R"({"user_info":{"auth":1,"status":"Expired"}})") << true;
        QTest::newRow("disabled account") << QByteArray(R"({"user_info":{"auth":1,"status":"Disabled"}})") << true;
        // With no auth member at all, a status text is enough; a null status is refused further
        // down.
        QTest::newRow("status without auth") << QByteArray(R"({"user_info":{"status":"Disabled"}})") << true;
        QTest::newRow("after other members")
            << QByteArray(R"({"server_info":{"url":"h"},"user_info":{"username":"ana","auth":1}})") << true;

        QTest::newRow("auth 0") << QByteArray(R"({"user_info":{"auth":0}})") << false;
        // A present auth decides alone: 0 is refused even beside an Active status.
        QTest::newRow("auth 0 with a status") << QByteArray(R"({"user_info":{"auth":0,"status":"Active"}})") << false;
        QTest::newRow("auth 0 as text") << QByteArray(R"({"user_info":{"auth":"0","status":"Active"}})") << false;
        QTest::newRow("auth false") << QByteArray(R"({"user_info":{"auth":false}})") << false;
        QTest::newRow("auth 2") << QByteArray(R"({"user_info":{"auth":2}})") << false;
        QTest::newRow("auth null") << QByteArray(R"({"user_info":{"auth":null,"status":"Active"}})") << false;
        QTest::newRow("auth as other text") << QByteArray(R"({"user_info":{"auth":"yes"}})") << false;
        QTest::newRow("auth an object") << QByteArray(R"({"user_info":{"auth":{"value":1}}})") << false;
        QTest::newRow("neither auth nor status") << QByteArray(R"({"user_info":{"username":"ana"}})") << false;
        QTest::newRow("status null") << QByteArray(R"({"user_info":{"status":null}})") << false;
        QTest::newRow("empty user_info") << QByteArray(R"({"user_info":{}})") << false;
        QTest::newRow("user_info true") << QByteArray(R"({"user_info":true})") << false;
        QTest::newRow("user_info a text") << QByteArray(R"({"user_info":"ok"})") << false;
        QTest::newRow("user_info an array") << QByteArray(R"({"user_info":[{"auth":1}]})") << false;
        QTest::newRow("user_info null") << QByteArray(R"({"user_info":null,"error":"Usuário ou senha inválidos"})")
                                        << false;
        // Both members are here, but outside user_info, where they do not count.
        QTest::newRow("no user_info") << QByteArray(R"({"auth":1,"status":"Active"})") << false;
        QTest::newRow("answer an array") << QByteArray(R"([{"user_info":{"auth":1}}])") << false;
        QTest::newRow("not JSON") << QByteArray("<html>") << false;
        // The text ends before its two closing braces, so auth 1 must not be picked out of
        // incomplete JSON.
        QTest::newRow("cut short") << QByteArray(R"({"user_info":{"auth":1)") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void acceptsOnlyAuthorisedAccounts()
    {
        // Name and type must match the addColumn calls, or the fetch fails at run time.
        QFETCH(QByteArray, answer);
        QFETCH(bool, accepted);
        QCOMPARE(acceptsLogin(answer), accepted);
    }
};

QTEST_GUILESS_MAIN(TestXtreamLoginAnswer)
#include "tst_xtream_login_answer.moc"
