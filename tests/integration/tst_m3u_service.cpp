#include "services/m3u_entry_rules.h"
#include "services/m3u_service.h"
#include "services/playlist_factory.h"
#include "services/xtream_service.h"

#include "core/failure.h"
#include "local_http_server.h"
#include "logged_run.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using namespace velmora;

namespace {

const char *const playlist =
    "#EXTM3U\r\n"
    "#EXTINF:-1 tvg-logo=\"http://logos/z.png\" group-title=\"Canais Abertos\",Canal Z HD\r\n"
    "http://media/live/z.ts\r\n"
    "#EXTINF:-1 group-title=\"Filmes Ação\",Filme Y (2019) 1080p\r\n"
    "http://media/movie/y.mp4\r\n"
    "#EXTINF:-1 group-title=\"Filmes Ação\",Show Season 1 720p\r\n"
    "http://media/series/show1.mp4\r\n"
    "#EXTINF:-1 group-title=\"Séries\",Série X S01E02\r\n"
    "http://media/series/x102.mp4\r\n"
    "#EXTINF:-1 group-title=\"Séries\",Série X S01E03\r\n"
    "http://media/series/x103.mp4\r\n"
    "#EXTINF:-1 group-title=\"Novelas Series\",Novela Temporada 2 Ep 10\r\n"
    "http://media/series/n210.mp4\r\n"
    "#EXTINF:-1 tvg-logo=\"a\"\r\n"
    "http://media/live/unknown.ts\r\n"
    "#EXTINF:-1,Discarded\r\n"
    "#EXTINF:-1,Canal Z HD\r\n"
    "#EXTVLCOPT:http-user-agent=x\r\n"
    "\r\n"
    "http://media/live/z2.ts\r\n"
    "http://media/orphan.ts\r\n"
    "#EXTINF:-1,Canal Z HD\r\n"
    "http://media/live/z2.ts\r\n"
    "#EXTINF:-1 group-title=\"Notícias, Brasil\",Jornal\r\n"
    "http://media/live/j.ts\r\n";

// A playlist server on loopback that counts requests.
class PlaylistServer
{
public:
    PlaylistServer()
    {
        m_server.server().Get("/playlist.m3u", [this](const httplib::Request &request, httplib::Response &response) {
            ++m_requests;
            std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs.load()));
            std::lock_guard lock(m_mutex);
            response.status = m_status;
            m_agent = request.get_header_value("User-Agent");
            response.set_content(m_body, "audio/x-mpegurl; charset=utf-8");
        });
        m_server.start();
    }
    void serve(int status, std::string body = playlist)
    {
        std::lock_guard lock(m_mutex);
        m_status = status;
        m_body = std::move(body);
    }
    QString url() const { return m_server.baseUrl() + "/playlist.m3u"; }
    std::atomic<int> m_requests{0};
    std::atomic<int> m_delayMs{0};
    std::string agent()
    {
        std::lock_guard lock(m_mutex);
        return m_agent;
    }

private:
    std::mutex m_mutex;
    int m_status = 200;
    std::string m_body = playlist;
    std::string m_agent;
    // Last, so it stops serving before the answer it serves from goes.
    LocalHttpServer m_server;
};

template<typename Records>
QStringList names(const Records &records)
{
    QStringList result;
    for (const auto &record : records)
        result << record.name;
    return result;
}

} // namespace

class TestM3UService : public QObject
{
    Q_OBJECT
    PlaylistServer m_server;

private Q_SLOTS:
    void init()
    {
        m_server.serve(200);
        m_server.m_requests = 0;
        m_server.m_delayMs = 0;
    }

    void parsesEntries()
    {
        M3UService service(m_server.url());
        const auto live = runTask(service.getLiveStreams());
        QCOMPARE(names(*live), QStringList({"Canal Z HD", "Unknown", "Canal Z HD", "Canal Z HD", "Jornal"}));
        QCOMPARE(m_server.agent(), std::string("IPTV App"));
        const ChannelList &all = service.channels();
        QCOMPARE(all.size(), 10);
        QCOMPARE(all[0].logo, QStringLiteral("http://logos/z.png"));
        QCOMPARE(all[0].group, QStringLiteral("Canais Abertos"));
        QCOMPARE(all[0].category, all[0].group);
        QCOMPARE(all[0].url, QStringLiteral("http://media/live/z.ts"));
        QCOMPARE(all[0].streamId, std::nullopt);
        // Without a comma the name is "Unknown"; a comma inside a quoted attribute value is not the name's comma.
        QCOMPARE(all[6].group, QStringLiteral("Geral"));
        QCOMPARE(all[6].logo, QStringLiteral("a"));
        QCOMPARE(all[7].group, QStringLiteral("Geral"));
        QCOMPARE(all[9].group, QStringLiteral("Notícias, Brasil"));
        // The first #EXTINF before a URL is discarded; directives and blank lines are skipped.
        QCOMPARE(all[7].url, QStringLiteral("http://media/live/z2.ts"));
        QStringList types;
        for (const Channel &channel : all)
            types << channel.streamType;
        QCOMPARE(types, QStringList({"live", "movie", "series", "series", "series", "series", "live", "live", "live", "live"}));
        QVERIFY(all[0].isLive && !all[1].isLive);
    }

    // Ids: lower-cased underscore-joined name, a hash of the URL, a counter for exact repeats.
    void stableIds()
    {
        M3UService first(m_server.url());
        M3UService second(m_server.url());
        runTask(first.getLiveStreams());
        runTask(second.getLiveStreams());
        QCOMPARE(m_server.m_requests.load(), 2);
        QCOMPARE(ids(first.channels()), ids(second.channels()));
        const ChannelList &all = first.channels();
        QVERIFY(all[0].id.startsWith("canal_z_hd_"));
        QVERIFY(all[7].id.startsWith("canal_z_hd_"));
        QVERIFY(all[0].id != all[7].id);
        QCOMPARE(all[8].id, all[7].id + "_2");
        const QStringList allIds = ids(all);
        QCOMPARE(QSet<QString>(allIds.begin(), allIds.end()).size(), all.size());
    }

    void categories()
    {
        M3UService service(m_server.url());
        const auto live = runLogged([&] { return service.getLiveCategories(); });
        QCOMPARE(live.lines, QStringList({"📺 6 categorias M3U encontradas"}));
        QCOMPARE(names(live.result), QStringList({"Canais Abertos", "Filmes Ação", "Séries", "Novelas Series", "Geral", "Notícias, Brasil"}));
        QCOMPARE(live.result[1].id, QStringLiteral("filmes_ação"));
        QCOMPARE(live.result[1].type, QStringLiteral("live"));
        const auto movies = runTask(service.getMovieCategories());
        QCOMPARE(names(*movies), QStringList({"Filmes Ação"}));
        QCOMPARE((*movies)[0].type, QStringLiteral("movie"));
        const auto series = runTask(service.getSeriesCategories());
        // The words are matched without accents, so "Séries" is not a series category.
        QCOMPARE(names(*series), QStringList({"Novelas Series"}));
        QCOMPARE(m_server.m_requests.load(), 1);
    }

    void moviesAndSeries()
    {
        M3UService service(m_server.url());
        const auto movies = runTask(service.getMovies());
        QCOMPARE(names(*movies), QStringList({"Filme Y (2019) 1080p", "Show Season 1 720p"}));
        QCOMPARE((*movies)[0].year, QStringLiteral("2019"));
        QCOMPARE((*movies)[0].categoryName, QStringLiteral("Filmes Ação"));
        const auto series = runTask(service.getSeries());
        QCOMPARE(names(*series), QStringList({"Show", "Série X", "Novela"}));
        QCOMPARE((*series)[1].id, QStringLiteral("série_x"));
    }

    // The category id selects by the derived id its category carries.
    void categorySelection()
    {
        M3UService service(m_server.url());
        QCOMPARE(names(*runTask(service.getLiveStreams(QStringLiteral("filmes_ação")))),
                 QStringList({"Filme Y (2019) 1080p", "Show Season 1 720p"}));
        QCOMPARE(names(*runTask(service.getLiveStreams(QStringLiteral("notícias,_brasil")))), QStringList({"Jornal"}));
        QCOMPARE(names(*runTask(service.getMovies(QStringLiteral("filmes_ação")))),
                 QStringList({"Filme Y (2019) 1080p", "Show Season 1 720p"}));
        QCOMPARE(names(*runTask(service.getSeries(QStringLiteral("séries")))), QStringList({"Série X"}));
        QCOMPARE(names(*runTask(service.getSeries(QStringLiteral("filmes_ação")))), QStringList({"Show"}));
        QVERIFY(runTask(service.getLiveStreams(QStringLiteral("Filmes Ação")))->isEmpty());
    }

    void seriesNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("series");
        QTest::newRow("season mark") << "Série X S01E02" << "Série X";
        QTest::newRow("three-digit season") << "Show s102 final" << "Show";
        QTest::newRow("temporada and episode") << "Novela Temporada 2 Ep 10" << "Novela";
        QTest::newRow("season word") << "Show Season 1 720p" << "Show";
        QTest::newRow("episódio") << "Drama Episódio 12" << "Drama";
        QTest::newRow("episodio") << "Drama Episodio 4" << "Drama";
        QTest::newRow("one digit is no season mark") << "Canal S1" << "Canal S1";
    }
    void seriesNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, series);
        QCOMPARE(m3uSeriesName(name), series);
    }

    void failedDownloadRetries()
    {
        m_server.serve(404);
        M3UService service(m_server.url());
        const auto first = runLogged([&] { return service.getLiveStreams(); });
        QVERIFY(first.result.isEmpty());
        QVERIFY(first.lines.isEmpty());
        QVERIFY(runTask(service.getMovies())->isEmpty());
        QCOMPARE(m_server.m_requests.load(), 2);
        m_server.serve(200);
        QCOMPARE(runTask(service.getLiveStreams())->size(), 5);
        QCOMPARE(m_server.m_requests.load(), 3);
        runTask(service.getSeries());
        QCOMPARE(m_server.m_requests.load(), 3);
    }

    void timeLimitLogsOnce()
    {
        m_server.m_delayMs = 1000;
        M3UService service(m_server.url(), M3ULimits{200ms, 200ms});
        const auto run = runLogged([&] { return service.getLiveStreams(); });
        QVERIFY(run.result.isEmpty());
        QCOMPARE(run.lines.size(), 1);
        QVERIFY(run.lines[0].startsWith("❌ Erro parse M3U: "));
        QCOMPARE(M3ULimits().download, 15000ms);
        QCOMPARE(M3ULimits().connection, 10000ms);
    }

    // Operations that start while the download runs wait for it instead of downloading again.
    void singleFlight()
    {
        m_server.m_delayMs = 200;
        M3UService service(m_server.url());
        auto live = service.getLiveStreams();
        auto movies = service.getMovies();
        const auto liveResult = runTask(std::move(live));
        const auto movieResult = runTask(std::move(movies));
        QCOMPARE(m_server.m_requests.load(), 1);
        QCOMPARE(liveResult->size(), 5);
        QCOMPARE(movieResult->size(), 2);
        QCOMPARE(service.channels().size(), 10);
    }

    void streamUrls()
    {
        M3UService service(m_server.url());
        runTask(service.getLiveStreams());
        const Channel &entry = service.channels()[1];
        QCOMPARE(service.generateLiveStreamUrl(entry.id), QStringLiteral("http://media/movie/y.mp4"));
        QCOMPARE(service.generateMovieStreamUrl("Filme Y (2019) 1080p"), QStringLiteral("http://media/movie/y.mp4"));
        QCOMPARE(service.generateSeriesStreamUrl("nothing"), QString());
        QCOMPARE(service.getServiceType(), QStringLiteral("m3u"));
        QVERIFY(runTask(service.getSeriesEpisodes("x"))->isEmpty());
        QVERIFY(runTask(service.getEpgForChannel("x"))->isEmpty());
    }

    void testConnection()
    {
        const QString secretUrl = m_server.url() + "?username=ana&password=s3gr3d0";
        M3UService service(secretUrl);
        const auto ok = runLogged([&] { return service.testConnection(); });
        QVERIFY(ok.result);
        QCOMPARE(ok.lines, QStringList({"🔗 Testando conexão M3U: " + m_server.url() + "?username=***&password=***",
                                        "📡 Status conexão M3U: 200 - ✅"}));
        m_server.serve(403);
        const auto refused = runLogged([&] { return service.testConnection(); });
        QVERIFY(!refused.result);
        QCOMPARE(refused.lines.value(1), QStringLiteral("📡 Status conexão M3U: 403 - ❌"));
        M3UService closed("http://127.0.0.1:1/playlist.m3u");
        const auto failed = runLogged([&] { return closed.testConnection(); });
        QVERIFY(!failed.result);
        QVERIFY(failed.lines.value(1).startsWith("❌ Erro teste conexão M3U: "));
    }

    void redaction_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << "http://host/list.m3u" << "http://host/list.m3u";
        QTest::newRow("query secrets") << "http://host/get.php?username=a&password=b&type=m3u&PWD=c&pass=d"
                                       << "http://host/get.php?username=***&password=***&type=m3u&PWD=***&pass=***";
        QTest::newRow("user info") << "http://ana:segredo@host/list.m3u" << "http://***@host/list.m3u";
    }
    void redaction()
    {
        QFETCH(QString, url);
        QFETCH(QString, logged);
        const QStringList lines = logDuring([&] { M3UService service(url); });
        QCOMPARE(lines, QStringList{"🔧 M3UService criado: " + logged});
    }

    void factory_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::newRow("xtream") << "xtream" << "xtream";
        QTest::newRow("capitals") << "XTREAM" << "xtream";
        QTest::newRow("m3u mixed case") << "M3u" << "m3u";
        QTest::newRow("unsupported") << "m3u8" << "";
    }
    void factory()
    {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QSignalSpy lines(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        QString failure;
        std::unique_ptr<IPlaylistService> service;
        try {
            service = PlaylistFactory::createService(kind, "http://h/get.php?password=x", "ana", "12345678");
        } catch (const Failure &error) {
            failure = error.text();
        }
        QCOMPARE(service ? service->getServiceType() : QString(), type);
        if (type.isEmpty())
            QCOMPARE(failure, "Exception: Tipo de playlist não suportado: " + kind);
        QCOMPARE(lines.value(0).value(0).toString(), QStringLiteral("🏭 PlaylistFactory criando serviço:"));
        QCOMPARE(lines.value(1).value(0).toString(), "   - Tipo: " + kind);
        QCOMPARE(lines.value(2).value(0).toString(), QStringLiteral("   - URL: http://h/get.php?password=***"));
        QCOMPARE(lines.value(3).value(0).toString(), QStringLiteral("   - Username: ana"));
        QCOMPARE(lines.value(4).value(0).toString(), QStringLiteral("   - Password: ********"));
        if (type == u"xtream")
            QCOMPARE(lines.value(5).value(0).toString(), QStringLiteral("✅ Criando XtreamPlaylistService"));
        if (type == u"m3u")
            QCOMPARE(lines.value(5).value(0).toString(), QStringLiteral("✅ Criando M3UService"));
    }

    void factoryEmptyPassword()
    {
        QSignalSpy lines(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        const auto service = PlaylistFactory::createService("xtream", "http://h", "ana", "");
        QCOMPARE(lines.value(4).value(0).toString(), QStringLiteral("   - Password: "));
        QCOMPARE(static_cast<XtreamPlaylistService *>(service.get())->generateLiveStreamUrl("1"),
                 QStringLiteral("http://h/live/ana//1.ts"));
    }

private:
    static QStringList ids(const ChannelList &channels)
    {
        QStringList result;
        for (const Channel channel : channels)
            result << channel.id;
        return result;
    }
};

QTEST_GUILESS_MAIN(TestM3UService)
#include "tst_m3u_service.moc"
