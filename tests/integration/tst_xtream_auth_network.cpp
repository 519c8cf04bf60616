/*
 * Checks how the provider directory is read and how logins are tested, over real HTTP on the
 * loopback address. A scripted server answers each path with a fixed status and body, so a test
 * picks its case by the path it puts in the base address. A second server counts the logins that
 * reach it, and the last test repeats the main calls against the demo provider. Handlers run on
 * server threads, so what they share with the tests is atomic or guarded by one mutex. That mutex
 * must not be held while a request that needs it is under way.
 */
#include "core/console_log.h"
#include "services/xtream_auth_service.h"

#include "async_test.h"
#include "demo_provider.h"
#include "local_http_server.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using velmora::ProviderConfig;
using velmora::XtreamAuthService;

namespace {

// The slow answer takes three times the limit, so a request under the limit ends about 600 ms
// before the answer would come.
constexpr auto shortLimit = 300ms;
constexpr auto slowAnswer = 900ms;

// Writes one directory entry as JSON text. `active` is inserted as it stands, so the default is
// the boolean true, while "\"yes\"" with its quotes becomes a JSON text, a value of the wrong
// type.
std::string providerJson(const char *id, const char *active = "true")
{
    return std::string(R"({"id":")") + id + R"(","provider_name":"P )" + id + R"(","active":)" + active + "}";
}

} // namespace

// The directory request and the login checks against real loopback servers: a scripted one for
// the failure cases, and the demo provider for the real answers.
class TestXtreamAuthNetwork : public QObject
{
    Q_OBJECT
    LocalHttpServer m_server;
    // The host that user info in a directory entry would send the login to.
    LocalHttpServer m_other;
    // Raised on a server thread and read by the test, hence atomic; it needs no lock.
    std::atomic<int> m_otherRequests = 0;
    // Guards the directory text and the details of the last request, which server threads and the
    // test both use. It is not recursive, so a function holding it must not call lastTarget() or
    // remember().
    std::mutex m_mutex;
    std::string m_directory;
    std::string m_lastTarget;
    std::string m_lastAgent;
    // Holds the value after the server has decoded the query, while m_lastTarget keeps the request
    // exactly as sent.
    std::string m_lastPassword;
    int m_requests = 0;

    // Called on a server thread by the handlers that serve() sets up. Each request overwrites the
    // last, so a test has to read the details before it sends another.
    void remember(const httplib::Request &request)
    {
        const std::lock_guard lock(m_mutex);
        m_lastTarget = request.target;
        m_lastAgent = request.get_header_value("User-Agent");
        m_lastPassword = request.get_param_value("password");
        ++m_requests;
    }

    // Returns a copy made under the lock, so the caller can compare it after the lock is gone.
    QString lastTarget()
    {
        const std::lock_guard lock(m_mutex);
        return QString::fromStdString(m_lastTarget);
    }

    // Serves `body` with `status` for every request under `path`.
    void serve(const std::string &path, int status, std::string body, std::chrono::milliseconds delay = 0ms)
    {
        // The handler outlives this call, so it captures the status, body and delay by value; just
        // the test object is held by pointer.
        m_server.server().Get(
            path, [this, status, body, delay](const httplib::Request &request, httplib::Response &response) {
                // Comes before the sleep, so a request is recorded even when the client gives up
                // waiting. The lock is released again inside, so the sleep does not hold it.
                remember(request);
                std::this_thread::sleep_for(delay);
                response.status = status;
                response.set_content(body, "application/json");
            });
    }

private Q_SLOTS:
    // Registers all the routes before each server starts, so no request can arrive while the
    // tables are still changing.
    void initTestCase()
    {
        // "b" stands before "a" so that a list sorted by id would be noticed.
        serve("/ok/api/providers", 200,
              R"({"success":true,"providers":[)" + providerJson("b") + "," + providerJson("a") + "]}");
        serve("/unsuccessful/api/providers", 200,
              R"({"success":false,"providers":[)" + providerJson("a") + "]}");
        serve("/text-success/api/providers", 200,
              R"({"success":"true","providers":[)" + providerJson("a") + "]}");
        // A readable entry followed by one whose flag is a text: the first alone would be
        // accepted, so an empty result means that the directory was refused as a whole.
        serve("/active-text/api/providers", 200,
              R"({"success":true,"providers":[)" + providerJson("a") + "," + providerJson("b", "\"yes\"") +
                  "]}");
        // Works the same way with the address: a good entry, then one that points to a local file
        // instead of a web address.
        serve("/file-address/api/providers", 200,
              R"({"success":true,"providers":[)" + providerJson("a") +
                  ",{\"id\":\"b\",\"dns_url\":\"file:///etc/passwd\"}]}");
        serve("/status500/api/providers", 500, R"({"success":true,"providers":[]})");
        serve("/not-json/api/providers", 200, "<html>");
        serve("/not-array/api/providers", 200, R"({"success":true,"providers":{}})");
        serve("/slow/api/providers", 200, R"({"success":true,"providers":[]})", slowAnswer);

        serve("/expired/player_api.php", 200, R"({"user_info":{"auth":1,"status":"Expired"}})");
        serve("/refused/player_api.php", 200, R"({"user_info":{"auth":0}})");
        serve("/null-info/player_api.php", 200, R"({"user_info":null})");
        serve("/no-info/player_api.php", 200, R"({"server_info":{}})");
        // The accepted answer wrapped in an array: the content would do, but the outer shape is
        // wrong.
        serve("/array/player_api.php", 200, R"([{"user_info":{"auth":1}}])");
        // The body alone would pass, so the refusal has to come from the status.
        serve("/status500/player_api.php", 500, R"({"user_info":{"auth":1}})");
        // Would be accepted if waited for, so a refusal shows that the time limit was applied.
        serve("/slow/player_api.php", 200, R"({"user_info":{"auth":1}})", slowAnswer);

        serve("/list.m3u", 200, "#EXTM3U\n");
        serve("/missing.m3u", 404, "");
        // Reads m_directory at each request, unlike the fixed routes, because its entries contain
        // server ports that are known just after the start.
        m_server.server().Get("/directory/api/providers", [this](const httplib::Request &, httplib::Response &response) {
            const std::lock_guard lock(m_mutex);
            response.set_content(m_directory, "application/json");
        });
        m_server.start();
        // Any login it gets is accepted: a playlist for every path, an authorised account for the player API.
        m_other.server().Get(".*", [this](const httplib::Request &request, httplib::Response &response) {
            ++m_otherRequests;
            // Answers in the form each login check expects, so a login that arrives here succeeds
            // and cannot go unnoticed as a failed attempt.
            const bool api = request.path.ends_with("/player_api.php");
            response.set_content(api ? R"({"user_info":{"auth":1}})" : "#EXTM3U\n", "text/plain");
        });
        m_other.start();
    }

    void fetchesProviders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("ids");
        // Splits the failures in two: an answer that reports no success or a bad status is passed
        // over silently, while unreadable content and a failed connection leave one line.
        QTest::addColumn<bool>("logged");

        QTest::newRow("in answer order") << "/ok" << QStringList{"b", "a"} << false;
        QTest::newRow("success false") << "/unsuccessful" << QStringList{} << false;
        QTest::newRow("success as text") << "/text-success" << QStringList{} << false;
        QTest::newRow("status 500") << "/status500" << QStringList{} << false;
        QTest::newRow("one active as text") << "/active-text" << QStringList{} << true;
        QTest::newRow("one address not on the web") << "/file-address" << QStringList{} << true;
        QTest::newRow("not JSON") << "/not-json" << QStringList{} << true;
        QTest::newRow("providers not an array") << "/not-array" << QStringList{} << true;
        QTest::newRow("slower than the limit") << "/slow" << QStringList{} << true;
        // A full address in place of a path; the test uses it unchanged, and the refused
        // connection must end like any other failure.
        QTest::newRow("nobody listening") << "http://127.0.0.1:9" << QStringList{} << true;
    }

    // In each failing case the result is an empty list and not an absent one, so the caller has
    // one shape to handle.
    void fetchesProviders()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, ids);
        QFETCH(bool, logged);
        QSignalSpy lines(&velmora::ConsoleLog::instance(), &velmora::ConsoleLog::lineWritten);
        // A path is put behind the scripted server's address; a text that begins with "http" is
        // used as it is.
        const QString base = path.startsWith(QStringLiteral("http")) ? path : m_server.baseUrl() + path;
        const auto providers = runTask(XtreamAuthService::fetchProviders(base, shortLimit));
        QVERIFY(providers.has_value());
        QStringList got;
        for (const ProviderConfig &provider : *providers)
            got.append(provider.id());
        QCOMPARE(got, ids);
        // Exactly one line per failure, so a failing directory is reported once and not again for
        // each entry.
        QCOMPARE(lines.size(), logged ? 1 : 0);
        if (logged)
            QVERIFY(
                lines.first().first().toString().startsWith(QStringLiteral("❌ Erro ao buscar provedores: ")));
    }

    // A directory entry whose address has user info would send the login to the host after the "@":
    // the directory is refused as a whole, as with any unreadable entry, so no login reaches that host.
    // {other} stands for a second local server, {first} for the directory's own.
    void userInfoEntriesSendNothingToTheirHost_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("reached");

        // The two control rows show that a login does reach the second server and is counted;
        // without them a count of 0 in the other rows would prove nothing.
        QTest::newRow("no user info, as a control") << "xtream" << "http://{other}" << true;
        QTest::newRow("playlist without user info, as a control") << "m3u" << "http://{other}/list.m3u" << true;
        QTest::newRow("user name") << "xtream" << "http://provider@{other}" << false;
        QTest::newRow("user and password") << "xtream" << "http://ana:s3nha@{other}/" << false;
        // Nothing stands before the "@", yet the entry is refused: the sign itself counts, not
        // whether a name was found.
        QTest::newRow("empty user info") << "xtream" << "http://@{other}" << false;
        QTest::newRow("empty user and password") << "xtream" << "http://:@{other}" << false;
        // Decoded, the part before the "@" reads "provider:s3nha", so percent signs must not hide
        // it.
        QTest::newRow("encoded user info") << "xtream" << "http://%70rovider%3As3nha@{other}" << false;
        // Begins with the directory's own address, but by URL rules that is user info, and the
        // host is what follows the "@".
        QTest::newRow("the directory's host as user info") << "xtream" << "http://{first}@{other}" << false;
        // The address contains a single backslash. URL readers disagree on whether it ends the
        // host, so this form has to be refused as well.
        QTest::newRow("backslash before the @") << "xtream" << "http://{first}\\@{other}" << false;
        QTest::newRow("playlist, user name") << "m3u" << "http://list@{other}/list.m3u" << false;
        QTest::newRow("playlist, user and password") << "m3u" << "https://a:b@{other}/get.php?type=m3u" << false;
    }

    // Puts one entry in the directory, reads it back through fetchProviders, logs in to whatever
    // is returned and counts what the second server saw.
    void userInfoEntriesSendNothingToTheirHost()
    {
        QFETCH(QString, kind);
        QFETCH(QString, address);
        QFETCH(bool, reached);
        address.replace(QStringLiteral("{other}"), QStringLiteral("127.0.0.1:%1").arg(m_other.port()))
            .replace(QStringLiteral("{first}"), QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
        const nlohmann::ordered_json entry{
            {"id", "x"}, {"provider_name", "Provedor"}, {"dns_url", address.toStdString()}, {"auth_type", kind.toStdString()}};
        {
            // The inner block releases the lock before the request. The handler takes the same
            // mutex, so holding it longer would block the answer until the time limit.
            const std::lock_guard lock(m_mutex);
            // The braces around entry make an array of one object, the shape that the directory
            // answer needs.
            m_directory = nlohmann::ordered_json{{"success", true}, {"providers", {entry}}}.dump();
        }
        m_otherRequests = 0;
        QSignalSpy lines(&velmora::ConsoleLog::instance(), &velmora::ConsoleLog::lineWritten);

        // What the login screen does: the directory, then the login of the chosen provider.
        const auto providers =
            runTask(XtreamAuthService::fetchProviders(m_server.baseUrl() + QStringLiteral("/directory"), shortLimit));
        QVERIFY(providers.has_value());
        // For a refused directory the list is empty and the loop does nothing; the count below
        // then shows that reading the directory did not contact the other host either.
        for (const ProviderConfig &provider : *providers) {
            QCOMPARE(runTask(XtreamAuthService::testProviderLogin(provider, QStringLiteral("ana"),
                                                                  QStringLiteral("s3nha"), shortLimit)),
                     std::optional(true));
        }
        QCOMPARE(providers->size(), reached ? 1 : 0);
        QCOMPARE(m_otherRequests.load(), reached ? 1 : 0);
        // The lines are compared just for refused entries, since the login check of a playlist
        // writes lines of its own. The exact text makes sure that the entry was refused for the
        // "@" and not for another reason.
        if (!reached) {
            QCOMPARE(lines.size(), 1);
            QCOMPARE(lines.first().first().toString(),
                     QStringLiteral("❌ Erro ao buscar provedores: Exception: Endereço do provedor recusado: usuário ou "
                                    "senha antes do servidor (\"@\")"));
        }
    }

    void checksCredentials_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");

        // The account's status text plays no part: auth 1 is accepted although the status says
        // "Expired".
        QTest::newRow("authorised, even expired") << "/expired" << true;
        QTest::newRow("auth 0") << "/refused" << false;
        QTest::newRow("user_info null") << "/null-info" << false;
        QTest::newRow("no user_info") << "/no-info" << false;
        QTest::newRow("answer not an object") << "/array" << false;
        QTest::newRow("status 500") << "/status500" << false;
        QTest::newRow("slower than the limit") << "/slow" << false;
    }

    // No case writes to the console, not even the time-out; a refused login is reported by the
    // result alone, unlike a directory that cannot be read.
    void checksCredentials()
    {
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        QSignalSpy lines(&velmora::ConsoleLog::instance(), &velmora::ConsoleLog::lineWritten);
        const auto result = runTask(XtreamAuthService::testXtreamConnection(
            m_server.baseUrl() + path, QStringLiteral("u"), QStringLiteral("p"), shortLimit));
        QCOMPARE(result, std::optional(accepted));
        QCOMPARE(lines.size(), 0);
    }

    void encodesCredentialsAsQueryValues()
    {
        // Each sign would change the query if sent raw: "&" would start a new parameter and "#"
        // would cut the rest off. The space and the ç test the encoding of other characters.
        const QString password = QStringLiteral("a&b#c/d?e=f ç");
        QCOMPARE(runTask(XtreamAuthService::testXtreamConnection(m_server.baseUrl() + QStringLiteral("/expired"),
                                                                 QStringLiteral("ana"), password)),
                 std::optional(true));
        // The space is sent as %20 and not as "+", and the ç as its two UTF-8 bytes, %C3%A7. A
        // wrongly split password would show here and in the decoded value below.
        QCOMPARE(lastTarget(),
                 QStringLiteral("/expired/player_api.php?username=ana&password=a%26b%23c%2Fd%3Fe%3Df%20%C3%A7"));
        // Taken after lastTarget() has returned, because that function locks the same mutex; the
        // other order would deadlock.
        const std::lock_guard lock(m_mutex);
        QCOMPARE(QString::fromStdString(m_lastPassword), password);
    }

    void checksM3uProvidersByTheirPlaylist_data()
    {
        QTest::addColumn<QString>("authType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("playlist answers") << "m3u"
                                          << "/list.m3u" << true;
        QTest::newRow("kind in capitals") << "M3U"
                                          << "/list.m3u" << true;
        QTest::newRow("playlist missing") << "m3u"
                                          << "/missing.m3u" << false;
    }

    // The check fetches the playlist address itself and judges by its status: an empty playlist
    // with status 200 is enough.
    void checksM3uProvidersByTheirPlaylist()
    {
        QFETCH(QString, authType);
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        const ProviderConfig provider(QStringLiteral("m"), QStringLiteral("M"), m_server.baseUrl() + path,
                                      authType, std::nullopt, QStringLiteral("#000000"),
                                      QStringLiteral("#000000"), true);
        const auto result = runTask(XtreamAuthService::testProviderLogin(provider, QStringLiteral("u"),
                                                                         QStringLiteral("p"), shortLimit));
        QCOMPARE(result, std::optional(accepted));
        // The request is the bare path, so the user name and password given to the check are not
        // added to a playlist address.
        QCOMPARE(lastTarget(), path);
        // Locks just after lastTarget() has let go of the mutex, and then reads the User-Agent
        // that the playlist request sent.
        const std::lock_guard lock(m_mutex);
        QCOMPARE(m_lastAgent, std::string("IPTV App"));
    }

    // Joins both halves: the directory gives the providers, and each of them, the playlist one
    // included, has to accept the demo login.
    void talksToTheDemoProvider()
    {
        DemoProvider demo;
        QVERIFY(demo.start());
        // Without a second argument the default time limit applies, as there is no slow answer to
        // cut off.
        const auto providers = runTask(XtreamAuthService::fetchProviders(demo.baseUrl()));
        QVERIFY(providers.has_value());
        QCOMPARE(providers->size(), 3);
        QCOMPARE(providers->first().name(), QStringLiteral("Velmora Demo TV"));
        QCOMPARE(providers->at(1).authType(), QStringLiteral("m3u"));

        for (const ProviderConfig &provider : *providers) {
            QCOMPARE(runTask(XtreamAuthService::testProviderLogin(
                         provider, QString::fromLatin1(DemoProvider::username),
                         QString::fromLatin1(DemoProvider::password))),
                     std::optional(true));
        }
        // The wrong password has to be refused by the same server, so the successes above are not
        // those of a server that accepts everything.
        QCOMPARE(runTask(XtreamAuthService::testXtreamConnection(demo.baseUrl(), QStringLiteral("demo"),
                                                                 QStringLiteral("errada"))),
                 std::optional(false));
    }
};

// The main made here has a QCoreApplication but no display; its event loop drives the client side
// while the scripted servers answer on their own threads.
QTEST_GUILESS_MAIN(TestXtreamAuthNetwork)
#include "tst_xtream_auth_network.moc"
