/*
 * Checks the demo provider from outside, by sending it HTTP requests and reading status, headers
 * and body. Each request goes through fetch(), which runs the coroutine fetchTask() to its end,
 * and fetchJson() parses the body, so the tests read as plain sequential code. A failed request
 * arrives as status -1 and unreadable JSON as a discarded value, which the tests compare like
 * other results. One provider, started in initTestCase(), serves the tests that need no options;
 * the others start their own with switches. The shared provider also keeps its request log between
 * tests, so the log must be cleared before lines are counted.
 */
#include "core/failure.h"
#include "services/http_client.h"

#include "async_test.h"
#include "demo_provider.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QtTest>

using velmora::HttpClient;
using velmora::HttpResponse;
using Json = nlohmann::ordered_json;

namespace {

// A failed request (network, time limit) comes back as status -1 so a test can say what it got.
QCoro::Task<HttpResponse> fetchTask(QString url, velmora::HttpHeaders headers)
{
    // The address and headers are taken by value so that they live in the coroutine's frame while
    // it is suspended. An answer such as 404 comes back with its own status; only an exception
    // ends in the branch below.
    try {
        co_return co_await HttpClient::get(QUrl(url), velmora::HttpLimits{.whole = std::chrono::seconds(20)}, headers);
    } catch (const std::exception &error) {
        // The reason is lost in the returned -1, so it is written to the test output, where it
        // stands near the failed comparison.
        qWarning() << url << velmora::failureText(error);
        co_return HttpResponse{-1, {}, {}};
    }
}

// If running the task yields no value, the result is the same -1 as for a failed request, so
// callers have one value to look for.
HttpResponse fetch(const QString &url, const velmora::HttpHeaders &headers = {})
{
    return runTask(fetchTask(url, headers)).value_or(HttpResponse{-1, {}, {}});
}

// A status other than 200 is only warned about and the body is still parsed, because some tests
// read the JSON of a refusal. The last argument of parse() turns exceptions off: malformed text
// gives a discarded value, which callers can detect with is_discarded() or a type check.
Json fetchJson(const QString &url)
{
    const HttpResponse response = fetch(url);
    if (response.status != 200)
        qWarning() << url << "answered" << response.status;
    return Json::parse(response.bytes.toStdString(), nullptr, false);
}

// The order matters: the base64 is undone to bytes first, and only then are the bytes read as
// UTF-8, so accented letters survive. A value that is not text makes get() throw.
QString decodeBase64(const Json &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(text.get<std::string>())));
}

} // namespace

class TestDemoProvider : public QObject
{
    Q_OBJECT
    DemoProvider m_provider;

private Q_SLOTS:
    // Runs before the test functions; if the provider does not start, none of them is run.
    void initTestCase() { QVERIFY(m_provider.start()); }

    // The directory lists the Xtream provider on this server, the M3U playlist and one provider
    // whose logo is missing, each in the record form a client reads.
    void directoryListsThreeProviders()
    {
        const QString base = m_provider.baseUrl();
        const Json answer = fetchJson(base + "/api/providers");
        QCOMPARE(answer.value("success", false), true);
        const Json &providers = answer["providers"];
        // The size comes first because indexing a const JSON array does not check the range; a
        // shorter list has to stop the test here.
        QCOMPARE(providers.size(), size_t(3));
        QCOMPARE(providers[0]["id"], "demo-xtream");
        QCOMPARE(providers[0]["provider_name"], "Velmora Demo TV");
        QCOMPARE(providers[0]["auth_type"], "xtream");
        QCOMPARE(QString::fromStdString(providers[0]["dns_url"]), base);
        QCOMPARE(providers[1]["auth_type"], "m3u");
        QCOMPARE(QString::fromStdString(providers[1]["dns_url"]), base + "/playlist.m3u");
        for (const Json &provider : providers) {
            QVERIFY(provider["active"].is_boolean());
            // Exactly six digits, with letters in upper case: "#1A2B3C" passes, "#1a2b3c" does
            // not.
            QVERIFY(QString::fromStdString(provider["primary_color"])
                        .contains(QRegularExpression("^#[0-9A-F]{6}$")));
        }
        const HttpResponse logo = fetch(QString::fromStdString(providers[0]["logo"]));
        QCOMPARE(logo.status, 200);
        QVERIFY(logo.bytes.startsWith("<svg"));
        // The third provider names a logo that is not there, so a client's fallback can be tried;
        // the 404 is the expected answer.
        QCOMPARE(fetch(QString::fromStdString(providers[2]["logo"])).status, 404);
    }

    // Only the password varies between rows; the user name is fixed in the request below.
    void loginAnswersUserInfoOnlyForTheDemoAccount_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << DemoProvider::password << true;
        QTest::newRow("wrong password") << "segredo99" << false;
        QTest::newRow("empty password") << "" << false;
    }
    void loginAnswersUserInfoOnlyForTheDemoAccount()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        const Json answer =
            fetchJson(m_provider.baseUrl() + "/player_api.php?username=demo&password=" + password);
        QVERIFY(answer.is_object());
        // A refusal may leave user_info out or set it to null; both count as "no user info".
        // Either way the answer must be a JSON object.
        const bool hasUserInfo = answer.contains("user_info") && !answer["user_info"].is_null();
        QCOMPARE(hasUserInfo, accepted);
        if (accepted) {
            QCOMPARE(answer["user_info"]["auth"], 1);
            QCOMPARE(answer["user_info"]["status"], "Active");
            // An accepted login must not send the password back.
            QVERIFY(!answer["user_info"].contains("password"));
            QVERIFY(answer["server_info"].is_object());
        }
    }

    // Each action answers the form a client expects: the list to read, and how long it is.
    void actionsAnswerTheirShape_data()
    {
        // Each query is appended to the provider's API address. Minimum and maximum are both
        // inclusive, so equal values demand an exact count, as in the guide row with 10 and 10.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("listPointer"); // where the list sits in the answer
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("live categories") << "&action=get_live_categories"
                                         << "" << 3 << 20;
        QTest::newRow("movie categories") << "&action=get_vod_categories"
                                          << "" << 3 << 20;
        QTest::newRow("series categories") << "&action=get_series_categories"
                                           << "" << 3 << 20;
        QTest::newRow("all live streams") << "&action=get_live_streams"
                                          << "" << 50 << 1000;
        QTest::newRow("live streams of a category") << "&action=get_live_streams&category_id=1"
                                                    << "" << 5 << 20;
        // An unknown category must give an empty list, not an error or the whole catalogue.
        QTest::newRow("unknown category") << "&action=get_vod_streams&category_id=999"
                                          << "" << 0 << 0;
        QTest::newRow("empty category means all") << "&action=get_vod_streams&category_id="
                                                  << "" << 100 << 1000;
        QTest::newRow("series") << "&action=get_series"
                                << "" << 10 << 100;
        // Episodes come in two forms: series 1 has an object keyed by season, so "/episodes/1"
        // leads to the 3 episodes of season "1", while series 3 has one flat array of 4.
        QTest::newRow("episodes by season") << "&action=get_series_info&series_id=1"
                                            << "/episodes/1" << 3 << 3;
        QTest::newRow("episodes as array") << "&action=get_series_info&series_id=3"
                                           << "/episodes" << 4 << 4;
        QTest::newRow("guide") << "&action=get_short_epg&stream_id=1&limit=10"
                               << "/epg_listings" << 10 << 10;
        // The guide has two forms as well: channel 1 wraps its programmes in "epg_listings",
        // channel 2 answers with the array itself.
        QTest::newRow("guide as bare array") << "&action=get_short_epg&stream_id=2&limit=4"
                                             << "" << 4 << 4;
        QTest::newRow("channel without guide") << "&action=get_short_epg&stream_id=4&limit=10"
                                               << "/epg_listings" << 0 << 0;
        QTest::newRow("unknown channel") << "&action=get_short_epg&stream_id=99999"
                                         << "/epg_listings" << 0 << 0;
    }
    void actionsAnswerTheirShape()
    {
        QFETCH(QString, query);
        QFETCH(QString, listPointer);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        const Json answer = fetchJson(m_provider.apiUrl(query));
        // Unreadable JSON is ruled out before at(), which throws if the pointer leads nowhere.
        QVERIFY(!answer.is_discarded());
        const Json &list = answer.at(Json::json_pointer(listPointer.toStdString()));
        QVERIFY(list.is_array());
        // The message prints the real size, which the bare condition would not show.
        QVERIFY2(int(list.size()) >= minimum && int(list.size()) <= maximum,
                 std::to_string(list.size()).c_str());
        // For rows that expect no items the loop does nothing and the test passes on the size
        // alone.
        for (const Json &item : list)
            QVERIFY(item.is_object());
    }

    // Items carry the value kinds clients must tolerate: a rating as number, as text, and null
    // beside "rating_5based"; every item of a category request belongs to that category.
    void moviesMixValueKinds()
    {
        const Json movies = fetchJson(m_provider.apiUrl("&action=get_vod_streams&category_id=11"));
        // Each flag stays true once a single movie has shown that kind, so the movies may come in
        // any order. An empty list leaves all three false and fails the final check.
        bool number = false, text = false, nullWithFiveBased = false;
        for (const Json &movie : movies) {
            QCOMPARE(movie["category_id"], "11");
            number |= movie["rating"].is_number();
            text |= movie["rating"].is_string();
            // 4.5 has an exact binary form, so comparing with == is reliable here.
            nullWithFiveBased |= movie["rating"].is_null() && movie["rating_5based"] == 4.5;
        }
        QVERIFY(number && text && nullWithFiveBased);
    }

    void seasonKeysKeepProviderOrder()
    {
        // The check works only because Json is ordered_json, which keeps keys as they arrive. The
        // plain nlohmann::json sorts them as text and would give "1", "10", "2" whatever the
        // provider sent.
        const Json answer = fetchJson(m_provider.apiUrl(
            "&action=get_series_info&series_id=" + QString::number(DemoProvider::unorderedSeasonsSeriesId)));
        QStringList keys;
        for (const auto &[key, value] : answer["episodes"].items())
            keys << QString::fromStdString(key);
        QCOMPARE(keys, (QStringList{"10", "2", "1"}));
    }

    // One programme is on air now, the rest follow it; texts are base64 of accented UTF-8.
    void guideStartsWithTheProgrammeOnAir()
    {
        // The list is copied out of the answer, since the parsed answer is a temporary that ends
        // with this statement.
        const Json listings =
            fetchJson(m_provider.apiUrl("&action=get_short_epg&stream_id=1&limit=4"))["epg_listings"];
        // The clock is read after the answer has arrived, so a programme that began just before
        // the request still counts as started. The timestamps are text holding seconds, hence
        // stoll. The first must satisfy start <= now < stop, and the second must start later than
        // now.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QVERIFY(std::stoll(listings[0]["start_timestamp"].get<std::string>()) <= now);
        QVERIFY(std::stoll(listings[0]["stop_timestamp"].get<std::string>()) > now);
        QVERIFY(std::stoll(listings[1]["start_timestamp"].get<std::string>()) > now);
        QVERIFY(decodeBase64(listings[0]["description"]).contains(QStringLiteral("programação")));

        const Json untitled =
            fetchJson(m_provider.apiUrl("&action=get_short_epg&limit=3&stream_id=" +
                                        QString::number(DemoProvider::untitledGuideChannel)));
        for (const Json &programme : untitled["epg_listings"])
            QCOMPARE(decodeBase64(programme["title"]), QStringLiteral("Programa sem título"));

        const HttpResponse stray =
            fetch(m_provider.apiUrl("&action=get_short_epg&limit=3&stream_id=" +
                                    QString::number(DemoProvider::controlCharGuideChannel)));
        // A raw control character is not allowed inside a JSON string, so the answer as sent must
        // fail to parse. Once the character is removed it must parse, which proves that nothing
        // else in it is broken.
        QVERIFY(stray.bytes.contains('\x01'));
        QVERIFY(Json::parse(stray.bytes.toStdString(), nullptr, false).is_discarded());
        // replace() changes the array in place, so it works on a copy of the const response.
        QVERIFY(!Json::parse(QByteArray(stray.bytes).replace('\x01', "").toStdString(), nullptr, false)
                     .is_discarded());
    }

    // In the status column 200 means "is served"; the test turns it into the status of a partial
    // answer. A wrong password must give 403, while an id without media gives 404.
    void mediaNeedsCredentialsAndKnownIds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("live") << "/live/demo/demo123/1.ts" << 200;
        QTest::newRow("movie") << "/movie/demo/demo123/100001.mp4" << 200;
        QTest::newRow("episode") << "/series/demo/demo123/1000100.mp4" << 200;
        QTest::newRow("wrong password") << "/movie/demo/nope/100001.mp4" << 403;
        QTest::newRow("unknown channel") << "/live/demo/demo123/99999.ts" << 404;
        QTest::newRow("movie without media") << "/movie/demo/demo123/100002.mp4" << 404;
        QTest::newRow("unknown episode") << "/series/demo/demo123/42.mp4" << 404;
    }
    void mediaNeedsCredentialsAndKnownIds()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        // Only the first bytes: enough to see the answer without moving whole files.
        const HttpResponse response = fetch(m_provider.baseUrl() + path, {{"Range", "bytes=0-187"}});
        // A served file answers 206 because the request asks for a range: bytes 0 to 187, both
        // included, are 188 bytes. Refusals keep their status, so 403 and 404 are compared
        // unchanged.
        QCOMPARE(response.status, status == 200 ? 206 : status);
    }

    void rangeRequestGivesThoseBytes()
    {
        const QString url = m_provider.baseUrl() + "/movie/demo/demo123/100001.mp4";
        const HttpResponse whole = fetch(url);
        QCOMPARE(whole.status, 200);
        // The file must be larger than the range asked for below, so that the range lies fully
        // inside it.
        QVERIFY(whole.bytes.size() > 100000);
        const HttpResponse part = fetch(url, {{"Range", "bytes=1000-1999"}});
        QCOMPARE(part.status, 206);
        // Both ends of a byte range are included: 1000-1999 is 1000 bytes, the same as mid(1000,
        // 1000).
        QCOMPARE(part.bytes, whole.bytes.mid(1000, 1000));
    }

    void playlistIsExtendedM3uWithCrlf()
    {
        const HttpResponse playlist = fetch(m_provider.baseUrl() + "/playlist.m3u");
        QCOMPARE(playlist.status, 200);
        QCOMPARE(playlist.charset, QByteArray("UTF-8"));
        const QString text = playlist.text();
        // The header names the playlist's guide.
        QVERIFY(text.startsWith("#EXTM3U url-tvg=\"" + m_provider.baseUrl() + "/guide.xml.gz\"\r\n"));
        // The comma inside the quoted group name is there on purpose: a reader that splits the
        // line at its first comma would cut the name in two.
        QVERIFY(text.contains(QStringLiteral("group-title=\"Filmes, Ação\"")));
        QVERIFY(text.contains(QRegularExpression("#EXTINF:[^,\r\n]*\r\n"))); // one entry without a name
        // Episodes are marked in two styles, "S01E02" and "Temporada 2 Ep 1". Both patterns end in
        // CRLF, so the mark has to close the line.
        QVERIFY(text.contains(QRegularExpression(" S01E02\r\n")));
        QVERIFY(text.contains(QRegularExpression(" Temporada 2 Ep 1\r\n")));
        QVERIFY(text.contains(m_provider.baseUrl() + "/live/demo/demo123/1.ts\r\n"));
    }

    // The log names each request, its action and ids, and never a credential.
    void requestLogHoldsNoCredentials()
    {
        // Earlier tests used the same provider, so their lines have to go before the three
        // requests below can be counted.
        m_provider.clearRequestLog();
        fetch(m_provider.apiUrl("&action=get_vod_streams"));
        fetch(m_provider.baseUrl() + "/player_api.php?username=demo&password=segredo99");
        fetch(m_provider.baseUrl() + "/live/demo/demo123/1.ts", {{"Range", "bytes=0-187"}});
        // The log is polled because a line may show up later than the answer it belongs to. The
        // checks after this rely on all three lines being there.
        QTRY_COMPARE(m_provider.requestLog().size(), 3);
        QCOMPARE(m_provider.countRequests("action=get_vod_streams"), 1);
        // The user name and password segments of the path are dropped in the log, leaving only the
        // kind and the file.
        QCOMPARE(m_provider.countRequests("GET /live/1.ts"), 1);
        for (const QString &line : m_provider.requestLog()) {
            QVERIFY2(!line.contains("demo123") && !line.contains("segredo99") && !line.contains("username"),
                     qPrintable(line));
        }
        const auto timed = m_provider.timedRequestLog();
        // Each entry pairs a time in milliseconds with its line. The oldest comes first, and the
        // newest must lie within a minute of this machine's clock.
        QVERIFY(timed.first().first <= timed.last().first);
        QVERIFY(qAbs(QDateTime::currentMSecsSinceEpoch() - timed.last().first) < 60000);
    }

    // A failure switch limited to one action breaks that action only.
    void failureSwitchesHitOnlyTheChosenAction_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("brokenStatus");
        QTest::addColumn<bool>("brokenParses");
        QTest::newRow("status") << QStringList{"--fail-status", "500", "--only-action", "get_vod_streams"}
                                << 500 << true;
        QTest::newRow("malformed") << QStringList{"--malformed", "--only-action", "get_vod_streams"} << 200
                                   << false;
    }
    void failureSwitchesHitOnlyTheChosenAction()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, brokenStatus);
        QFETCH(bool, brokenParses);
        // A provider of its own, because the switches are given at start and would spoil the
        // shared one for the other tests.
        DemoProvider provider;
        QVERIFY(provider.start(arguments));
        const HttpResponse broken = fetch(provider.apiUrl("&action=get_vod_streams"));
        QCOMPARE(broken.status, brokenStatus);
        QCOMPARE(!Json::parse(broken.bytes.toStdString(), nullptr, false).is_discarded(), brokenParses);
        // The same provider is asked for another action, which must answer normally and with
        // readable JSON.
        const HttpResponse other = fetch(provider.apiUrl("&action=get_live_streams"));
        QCOMPARE(other.status, 200);
        QVERIFY(Json::parse(other.bytes.toStdString(), nullptr, false).is_array());
    }

    void delayHoldsBackAnswers()
    {
        DemoProvider provider;
        QVERIFY(provider.start({"--delay-ms", "400", "--only-action", "get_short_epg"}));
        // Started after the provider is up, so its start time is not counted as delay. Only a
        // lower limit is checked, so a slow machine cannot fail the test.
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(fetch(provider.apiUrl("&action=get_short_epg&stream_id=1")).status, 200);
        QVERIFY(timer.elapsed() >= 400);
    }

    void catalogueScalesWithOptions()
    {
        DemoProvider provider;
        QVERIFY(provider.start({"--channels", "300", "--movies", "5000", "--series", "40"}));
        // The three lists must match the options exactly; sizes differ from each other so that
        // swapped options would show.
        QCOMPARE(fetchJson(provider.apiUrl("&action=get_live_streams")).size(), size_t(300));
        QCOMPARE(fetchJson(provider.apiUrl("&action=get_vod_streams")).size(), size_t(5000));
        QCOMPARE(fetchJson(provider.apiUrl("&action=get_series")).size(), size_t(40));
        // The playlist is checked separately, since it must grow with the catalogue too. Each
        // movie address contains this path, so 5000 movies need at least 5000 matches.
        const QString playlist = fetch(provider.baseUrl() + "/playlist.m3u").text();
        QVERIFY(playlist.count("/movie/demo/demo123/") >= 5000);
    }

    // Each stream is sent on to its balanced address, which serves it (or says it is missing); a
    // wrong password is refused before that.
    void streamsRedirectWhenAsked_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("status");
        QTest::newRow("live") << "/live/demo/demo123/1.ts" << "GET /live/1.ts" << 206;
        QTest::newRow("movie without media") << "/movie/demo/demo123/100002.mp4" << "GET /movie/100002.mp4" << 404;
        QTest::newRow("wrong password") << "/movie/demo/nope/100001.mp4" << "GET /movie/100001.mp4" << 403;
    }
    void streamsRedirectWhenAsked()
    {
        QFETCH(QString, path);
        QFETCH(QString, logged);
        QFETCH(int, status);
        DemoProvider provider;
        QVERIFY(provider.start({"--redirect-streams"}));
        // A redirect status never appears in the table: the first row expects 206, the partial
        // answer from the balanced address, so the client must follow the redirect.
        QCOMPARE(fetch(provider.baseUrl() + path, {{"Range", "bytes=0-187"}}).status, status);
        // The client may send a request again on a new connection, so requests are not counted.
        QTRY_VERIFY(provider.countRequests(logged) > 0);
        // For a refused stream no balanced request may exist, and the wait above has already made
        // sure that the first request is logged. Otherwise the second request is awaited, for
        // example "GET /live/1.ts token=balanced".
        if (status == 403)
            QCOMPARE(provider.countRequests("token=balanced"), 0);
        else
            QTRY_VERIFY(provider.countRequests(logged + " token=balanced") > 0);
    }
};

QTEST_MAIN(TestDemoProvider)
#include "tst_demo_provider.moc"
