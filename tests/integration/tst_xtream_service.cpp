/*
 * Exercises XtreamPlaylistService over real HTTP against a fake player API on loopback. A test
 * stores the canned answer for an action, runs the service call to completion with runTask or
 * runLogged, then checks the result, the log lines and the request target the server saw. The one
 * PlayerApi is shared by all test functions, so stored answers and recorded targets outlive a
 * test; each test therefore sets its answer before it makes a request, and reads the last target
 * right after it.
 */
#include "services/xtream_service.h"

#include "core/failure.h"
#include "local_http_server.h"
#include "logged_run.h"

#include <QtTest>
#include <chrono>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using namespace velmora;

namespace {

// The defaults matter: an action nobody configured is answered at once with status 200 and an
// empty body, because the handler's map lookup creates a default entry.
struct Answer
{
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
};

// A player API on loopback that answers each action with a fixed body and records request targets.
class PlayerApi
{
public:
    // The route is registered before the server starts, so no request can arrive while the handler
    // is missing.
    PlayerApi()
    {
        // One or more leading slashes match, so a base URL ending in "/" reaches the same handler
        // whether or not the client merges the doubled slash.
        m_server.server().Get(R"(/+player_api\.php)", [this](const httplib::Request &request, httplib::Response &response) {
            Answer answer;
            {
                std::lock_guard lock(m_mutex);
                // Recorded before the delay and the response, so a request that the client gives
                // up on is still logged, and a finished call finds its own target as the last one.
                m_targets.push_back(request.target);
                // get_param_value gives an empty string when the parameter is absent, so a request
                // without an action, as testConnection() sends, uses the answer stored under "".
                // The answer is copied so that it can be used after the lock is released.
                answer = m_answers[request.get_param_value("action")];
            }
            // Sleeps outside the lock; otherwise answer() and lastTarget() would block the test
            // thread until a slow response was over.
            std::this_thread::sleep_for(answer.delay);
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
        });
        m_server.start();
    }

    void answer(const std::string &action, Answer answer)
    {
        // The handler reads the map on a server thread while tests write it from their own, hence
        // the lock on both sides.
        std::lock_guard lock(m_mutex);
        m_answers[action] = std::move(answer);
    }
    QString lastTarget()
    {
        std::lock_guard lock(m_mutex);
        // back() on an empty vector is undefined, so an empty string stands for "no request yet".
        // Targets are kept raw, with percent-encoding intact.
        return m_targets.empty() ? QString() : QString::fromStdString(m_targets.back());
    }
    QString baseUrl() const { return m_server.baseUrl(); }

private:
    LocalHttpServer m_server;
    std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::vector<std::string> m_targets;
};

// Collects the ids in list order, so one comparison checks count, order and values together. Works
// for any range whose elements have an id that a QStringList accepts.
QStringList ids(const auto &records)
{
    QStringList result;
    for (const auto &record : records)
        result << record.id;
    return result;
}

} // namespace

class TestXtreamService : public QObject
{
    Q_OBJECT
    PlayerApi m_api;
    // Must stay well below the 1000 ms delays in timeLimits() for the timeouts to fire, yet leave
    // an undelayed loopback answer enough time.
    XtreamLimits m_shortLimits{300ms, 300ms, 300ms};

    // Gives each test a fresh service with the same demo credentials; testConnection() expects
    // exactly these in the query string.
    XtreamPlaylistService service() { return XtreamPlaylistService(m_api.baseUrl(), "demo", "demo123", m_shortLimits); }

private Q_SLOTS:
    void categories_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::newRow("live") << "live" << "get_live_categories";
        QTest::newRow("movie") << "movie" << "get_vod_categories";
        QTest::newRow("series") << "series" << "get_series_categories";
    }
    void categories()
    {
        QFETCH(QString, type);
        QFETCH(QString, action);
        auto api = service();
        // Picks the method that belongs to the row's type. It is a callable rather than a ready
        // task because it is run twice, once for each stored answer.
        auto fetch = [&] {
            return type == u"live" ? api.getLiveCategories() : type == u"movie" ? api.getMovieCategories() : api.getSeriesCategories();
        };
        // The three ids cover a text, a number and a missing key: "1" stays, 2 becomes "2", and
        // the absent one becomes the text "null" rather than dropping the record.
        m_api.answer(action.toStdString(), {200, R"([{"category_id":"1","category_name":"Notícias"},{"category_id":2,"category_name":"B"},{"category_name":"C"}])"});
        const auto good = runLogged(fetch);
        // A failed QCOMPARE returns from the test function, so this size check also protects the
        // indexing below.
        QCOMPARE(good.result.size(), 3);
        QCOMPARE(ids(good.result), QStringList({"1", "2", "null"}));
        QCOMPARE(good.result[0].name, QStringLiteral("Notícias"));
        QCOMPARE(good.result[2].type, type);
        QVERIFY(good.lines.isEmpty());
        QVERIFY(m_api.lastTarget().endsWith("&action=" + action));

        // One element with a name that is not a string discards the whole list.
        m_api.answer(action.toStdString(), {200, R"([{"category_id":"1","category_name":"A"},{"category_id":"2","category_name":5}])"});
        const auto bad = runLogged(fetch);
        QVERIFY(bad.result.isEmpty());
        QCOMPARE(bad.lines.size(), 1);
        QVERIFY2(bad.lines[0].startsWith("Erro ao carregar categorias " + type + ": "), qPrintable(bad.lines[0]));
    }

    void itemsWithAndWithoutCategory()
    {
        auto api = service();
        // The second stream has no name and should get the placeholder "Sem nome"; the numeric ids
        // should come back as text.
        m_api.answer("get_live_streams", {200, R"([{"stream_id":101,"name":"Canal 1","category_id":"12"},{"stream_id":102}])"});
        const auto all = runTask(api.getLiveStreams());
        QCOMPARE(ids(*all), QStringList({"101", "102"}));
        QCOMPARE((*all)[1].name, QStringLiteral("Sem nome"));
        // Matching the end of the target also proves that no category_id parameter is appended
        // when no category is given.
        QVERIFY(m_api.lastTarget().endsWith("&action=get_live_streams"));
        runTask(api.getLiveStreams(QStringLiteral("12")));
        QVERIFY(m_api.lastTarget().endsWith("&action=get_live_streams&category_id=12"));

        // The rating arrives as a JSON number and is expected as the text "4.5".
        m_api.answer("get_vod_streams", {200, R"([{"stream_id":7,"name":"Filme","rating_5based":4.5}])"});
        const auto movies = runTask(api.getMovies(QStringLiteral("3")));
        QCOMPARE((*movies)[0].rating, QStringLiteral("4.5"));
        QVERIFY(m_api.lastTarget().endsWith("&action=get_vod_streams&category_id=3"));

        m_api.answer("get_series", {200, R"([{"series_id":9,"name":"Série","cover":"c"}])"});
        const auto series = runTask(api.getSeries());
        QCOMPARE((*series)[0].seriesId, QStringLiteral("9"));
        QVERIFY(m_api.lastTarget().endsWith("&action=get_series"));
    }

    // Status, format and network problems give an empty list; only failures write a line.
    void listFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("line");
        // An empty third column means that no log line is expected: an HTTP error status yields an
        // empty list silently, even when its body is not JSON, as in the 500 row.
        QTest::newRow("404") << 404 << "[]" << "";
        QTest::newRow("500") << 500 << "oops" << "";
        QTest::newRow("malformed") << 200 << "[{\"stream_id\":" << "Erro ao carregar filmes: ";
        QTest::newRow("not an array") << 200 << "{\"a\":1}" << "Erro ao carregar filmes: ";
        QTest::newRow("element not an object") << 200 << "[1]" << "Erro ao carregar filmes: ";
    }
    void listFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, line);
        auto api = service();
        m_api.answer("get_vod_streams", {status, body.toStdString()});
        const auto run = runLogged([&] { return api.getMovies(); });
        QVERIFY(run.result.isEmpty());
        // Checked before lines[0] is read, so a missing log line shows up as a failed comparison
        // and not as an out-of-range access.
        QCOMPARE(run.lines.size(), line.isEmpty() ? 0 : 1);
        if (!line.isEmpty())
            QVERIFY2(run.lines[0].startsWith(line), qPrintable(run.lines[0]));
    }

    void episodes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("seasons");
        QTest::addColumn<QStringList>("lines");
        // The object key supplies the season, giving "1", "1", "2" for the three episodes. The "x"
        // entry is not an array and is skipped without a log line.
        QTest::newRow("object by season") << R"({"episodes":{"1":[{"id":"11"},{"id":"12"}],"2":[{"id":"21"}],"x":5}})"
                                          << QStringList{"1", "1", "2"} << QStringList{};
        // Keys are ordered as text, not as numbers, so "10" comes before "2".
        QTest::newRow("seasons keep text order") << R"({"episodes":{"10":[{"id":"a"}],"2":[{"id":"b"}],"Especial":[{"id":"c"}]}})"
                                                 << QStringList{"10", "2", "Especial"} << QStringList{};
        // In the array form the season comes from the episode itself: the number 3 becomes "3",
        // and an episode without one falls back to "1".
        QTest::newRow("array") << R"({"episodes":[{"id":"1","season":3},{"id":"2"}]})" << QStringList{"3", "1"} << QStringList{};
        // An ordinary literal, not a raw one, so \t puts a real tab inside the JSON string, which
        // strict JSON forbids. The first parse fails, the cleaning notice is logged and the
        // cleaned text still yields the episode.
        QTest::newRow("stray control character") << "{\"episodes\":{\"1\":[{\"id\":\"1\",\"title\":\"A\tB\"}]}}"
                                                 << QStringList{"1"} << QStringList{"⚠️ JSON inválido detectado. Tentando limpar..."};
        // Cleaning cannot rescue a truncated object; the result is empty and the notice remains
        // the only line.
        QTest::newRow("hopeless") << "{\"episodes\":" << QStringList{} << QStringList{"⚠️ JSON inválido detectado. Tentando limpar..."};
        QTest::newRow("no episodes") << R"({"info":{}})" << QStringList{} << QStringList{};
        QTest::newRow("episodes a text") << R"({"episodes":"none"})" << QStringList{} << QStringList{};
    }
    void episodes()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, seasons);
        QFETCH(QStringList, lines);
        auto api = service();
        m_api.answer("get_series_info", {200, body.toStdString()});
        const auto run = runLogged([&] { return api.getSeriesEpisodes(QStringLiteral("77")); });
        QStringList actual;
        for (const Episode &episode : run.result)
            actual << episode.season;
        QCOMPARE(actual, seasons);
        // Compares whole lines, unlike the prefix checks used where a message ends in variable
        // error text.
        QCOMPARE(run.lines, lines);
        QVERIFY(m_api.lastTarget().endsWith("&action=get_series_info&series_id=77"));
    }

    void episodeFailures_data()
    {
        QTest::addColumn<QString>("body");
        // These shapes are valid JSON but raise an error inside the service, which logs one line
        // and returns nothing. Compare episodes(), where a missing or textual "episodes" is
        // silently empty.
        QTest::newRow("answer is an array") << R"([{"episodes":[]}])";
        QTest::newRow("info is a list") << R"({"episodes":[{"id":"1","info":[]}]})";
        // A season that is not an array is skipped, but a non-object inside a season array
        // discards the whole result.
        QTest::newRow("episode not an object") << R"({"episodes":{"1":[5]}})";
    }
    void episodeFailures()
    {
        QFETCH(QString, body);
        auto api = service();
        m_api.answer("get_series_info", {200, body.toStdString()});
        const auto run = runLogged([&] { return api.getSeriesEpisodes(QStringLiteral("1")); });
        QVERIFY(run.result.isEmpty());
        QCOMPARE(run.lines.size(), 1);
        QVERIFY2(run.lines[0].startsWith("❌ Exceção em getSeriesEpisodes: "), qPrintable(run.lines[0]));
    }

    void guide_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("lines");
        // Logged before the outcome is known, so it is the first expected line in each row,
        // including the 404.
        const QString searching = "📡 Buscando EPG para canal ID: 5";
        // "YWJj" is base64 of "abc": the service's first pass decodes it.
        QTest::newRow("object-wrapped array") << 200
            << R"({"epg_listings":[{"title":"YWJj","start_timestamp":"1714604400","stop_timestamp":"1714608000"},{"title":"Jornal\/Noite"}]})"
            << QStringList{"abc", "Jornal/Noite"} << QStringList{searching, "✅ EPG é LISTA com 2 programas"};
        // An empty list still logs its count, while a body without any "[" logs only the search
        // line.
        QTest::newRow("empty array") << 200 << R"({"epg_listings":[]})" << QStringList{} << QStringList{searching, "✅ EPG é LISTA com 0 programas"};
        QTest::newRow("no bracket") << 200 << R"({"epg_listings":{}})" << QStringList{} << QStringList{searching};
        // An element that is not an object still counts as a programme and takes the default title
        // "Programa".
        QTest::newRow("non-object element") << 200 << R"([5])" << QStringList{"Programa"} << QStringList{searching, "✅ EPG é LISTA com 1 programas"};
        QTest::newRow("404") << 404 << "[]" << QStringList{} << QStringList{searching};
        QTest::newRow("malformed") << 200 << "[{\"title\":}]" << QStringList{} << QStringList{searching, "❌ Erro ao decodificar JSON: "};
    }
    void guide()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, lines);
        auto api = service();
        m_api.answer("get_short_epg", {status, body.toStdString()});
        const auto run = runLogged([&] { return api.getEpgForChannel(QStringLiteral("5")); });
        QStringList actual;
        for (const EpgProgram &program : run.result)
            actual << program.title;
        QCOMPARE(actual, titles);
        // Equal sizes are established first, so the loop can index both lists with the same i.
        QCOMPARE(run.lines.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(run.lines[i].startsWith(lines[i]), qPrintable(run.lines[i]));
        QVERIFY(m_api.lastTarget().endsWith("&action=get_short_epg&stream_id=5&limit=10"));
        if (!run.result.isEmpty())
            QCOMPARE(run.result[0].channelId, QStringLiteral("5"));
    }

    void testConnection_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("connected");
        // Any non-empty status counts as connected when auth is absent, even "Disabled"; likewise
        // auth 1 wins over "Expired" in the next row. The check is about reaching an account, not
        // about its being usable.
        QTest::newRow("status without auth") << 200 << R"({"user_info":{"status":"Disabled"}})" << true;
        QTest::newRow("auth 1, expired") << 200 << R"({"user_info":{"auth":1,"status":"Expired"}})" << true;
        QTest::newRow("auth 0") << 200 << R"({"user_info":{"auth":0}})" << false;
        QTest::newRow("empty user_info") << 200 << R"({"user_info":{}})" << false;
        QTest::newRow("user_info null") << 200 << R"({"user_info":null})" << false;
        QTest::newRow("no user_info") << 200 << R"({"server_info":{}})" << false;
        QTest::newRow("array") << 200 << R"([{"user_info":1}])" << false;
        QTest::newRow("not json") << 200 << "<html>" << false;
        // The HTTP status outranks the body: auth 1 does not count when the answer is 403.
        QTest::newRow("403") << 403 << R"({"user_info":{"auth":1}})" << false;
    }
    void testConnection()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, connected);
        auto api = service();
        // The empty key matches because the connection check sends no action parameter.
        m_api.answer("", {status, body.toStdString()});
        const auto run = runLogged([&] { return api.testConnection(); });
        QCOMPARE(run.result, connected);
        QVERIFY(run.lines.isEmpty());
        QVERIFY(m_api.lastTarget().endsWith("/player_api.php?username=demo&password=demo123"));
    }

    void timeLimits()
    {
        auto api = service();
        m_api.answer("", {200, R"({"user_info":{"auth":1}})", 1000ms});
        // Compared with an optional holding false, so a call that outlasts runTask's own limit,
        // which gives an empty optional, fails here instead of passing as "not connected".
        QCOMPARE(runTask(api.testConnection()), std::optional(false));
        m_api.answer("get_series_info", {200, R"({"episodes":[{"id":"1"}]})", 1000ms});
        const auto episodes = runLogged([&] { return api.getSeriesEpisodes(QStringLiteral("1")); });
        QVERIFY(episodes.result.isEmpty());
        // value() returns an empty string when the index is out of range, so a missing line fails
        // the check without asserting.
        QVERIFY(episodes.lines.value(0).startsWith("❌ Exceção em getSeriesEpisodes: "));
        m_api.answer("get_short_epg", {200, "[]", 1000ms});
        const auto guide = runLogged([&] { return api.getEpgForChannel(QStringLiteral("1")); });
        QVERIFY(guide.result.isEmpty());
        QVERIFY2(guide.lines.value(1).startsWith("❌ Erro ao carregar EPG: "), qPrintable(guide.lines.join('|')));
        // The service under test runs with shortened limits, so the production defaults are
        // checked separately on a default-constructed XtreamLimits.
        QCOMPARE(XtreamLimits().connection, 10000ms);
        QCOMPARE(XtreamLimits().seriesInfo, 20000ms);
        QCOMPARE(XtreamLimits().guide, 10000ms);
    }

    void requestAndStreamUrls_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("credentials");
        QTest::newRow("plain") << "" << "demo123"
                               << "/player_api.php?username=demo&password=demo123&action=get_live_categories" << "/demo/demo123/";
        // The stream URLs keep the double slash; Qt's HTTP stack collapses it on the wire.
        QTest::newRow("trailing slash doubles") << "/" << "demo123"
                                                << "/player_api.php?username=demo&password=demo123&action=get_live_categories"
                                                << "/demo/demo123/";
        // Each reserved character must be escaped, in the query and in the path alike: & becomes
        // %26, # %23, / %2F and ? %3F. Left bare, & would start a new parameter and / a new path
        // segment.
        QTest::newRow("password with &#/?") << "" << "a&b#c/d?e"
                                             << "/player_api.php?username=demo&password=a%26b%23c%2Fd%3Fe&action=get_live_categories"
                                             << "/demo/a%26b%23c%2Fd%3Fe/";
    }
    void requestAndStreamUrls()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, password);
        QFETCH(QString, target);
        QFETCH(QString, credentials);
        const QString base = m_api.baseUrl() + suffix;
        XtreamPlaylistService api(base, "demo", password, m_shortLimits);
        m_api.answer("get_live_categories", {200, "[]"});
        runTask(api.getLiveCategories());
        // Compares the entire target rather than its ending, so an extra slash or a decoded
        // password would be noticed.
        QCOMPARE(m_api.lastTarget(), target);
        // Built from base including the suffix, so the trailing-slash row expects
        // "//live/demo/demo123/5.ts" after the host and port.
        QCOMPARE(api.generateLiveStreamUrl("5"), base + "/live" + credentials + "5.ts");
        QCOMPARE(api.generateMovieStreamUrl("6"), base + "/movie" + credentials + "6.mp4");
        QCOMPARE(api.generateSeriesStreamUrl("7"), base + "/series" + credentials + "7.mp4");
        QCOMPARE(api.getServiceType(), QStringLiteral("xtream"));
    }

    void emptyIdsFail()
    {
        auto api = service();
        // Returns the failure's text, or an empty string when nothing was thrown, so a generator
        // that accepts an empty id fails the comparison. Exceptions of other types pass through
        // and are not mistaken for the expected one.
        auto failureOf = [](auto generate) {
            try {
                generate();
            } catch (const Failure &failure) {
                return failure.text();
            }
            return QString();
        };
        QCOMPARE(failureOf([&] { return api.generateLiveStreamUrl(""); }), QStringLiteral("Exception: Stream ID não pode ser vazio"));
        QCOMPARE(failureOf([&] { return api.generateMovieStreamUrl(""); }), QStringLiteral("Exception: Stream ID não pode ser vazio"));
        QCOMPARE(failureOf([&] { return api.generateSeriesStreamUrl(""); }), QStringLiteral("Exception: Episode ID não pode ser vazio"));
    }

    void cleanJsonResponse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        // Keeps only the text from the opening to the closing bracket, so the surrounding {"a":
        // and } disappear.
        QTest::newRow("unwraps object") << R"({"a":[1,2]})" << "[1,2]";
        // The input starts with a byte order mark and holds two control characters, U+0001 and
        // U+0085; all three are removed. The escaped slash \/ becomes / and a doubled backslash
        // becomes a single one.
        QTest::newRow("control characters and slashes") << QString("\uFEFF[\"a\\/b\x01\u0085\",\"c\\\\d\"]") << R"(["a/b","c\d"])";
        // Both brackets occur, but the closing one comes first, so there is nothing to cut out and
        // the text is returned unchanged.
        QTest::newRow("no bracket pair") << "] x [" << "] x [";
    }
    void cleanJsonResponse()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(XtreamPlaylistService::_cleanJsonResponse(text), cleaned);
    }
};

// Creates a QCoreApplication without a GUI, enough for the event loop that the network calls need,
// so no display is required.
QTEST_GUILESS_MAIN(TestXtreamService)
#include "tst_xtream_service.moc"
