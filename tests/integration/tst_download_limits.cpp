// Catalogue lists and playlists come from untrusted servers: an answer over the size cap, an answer
// that never ends and a server that stalls must each end in the list's own error line, within the
// limit, leaving the list empty. The limits are shortened for the test; the ones that must not end
// a case are set far above the test's own 30 s wait, so a case that ends at all ended by the limit
// it names.

#include "services/http_limits.h"
#include "services/m3u_service.h"
#include "services/xtream_service.h"

#include "hostile_http_server.h"
#include "logged_run.h"

#include <QtTest>
#include <chrono>

using namespace std::chrono_literals;
using namespace velmora;

namespace {

constexpr qint64 testCap = 64 * 1024;
constexpr std::chrono::milliseconds shortLimit = 300ms;
constexpr std::chrono::milliseconds farLimit = 600s;

const QString oversize = QStringLiteral("Resposta maior que o limite de 65536 bytes");
const QString silence = QStringLiteral("Nenhum dado recebido em 0.3 s");
const QString timeUp = QStringLiteral("Tempo limite de 0.3 s excedido");

} // namespace

class TestDownloadLimits : public QObject
{
    Q_OBJECT
    HostileHttpServer m_server;

    // A list of movies from a player API at the hostile address; lists have no whole-request limit.
    LoggedRun<qsizetype> xtreamMovies(const QString &behaviour, std::chrono::milliseconds inactivity)
    {
        XtreamPlaylistService api(m_server.url(behaviour), "demo", "demo123",
                                  XtreamLimits{.transfer = {.inactivity = inactivity, .maxBytes = testCap}});
        const auto run = runLogged([&] { return api.getMovies(); });
        return {run.result.size(), run.lines};
    }

    // The live channels of a playlist at the hostile address; the download has a whole-request limit.
    LoggedRun<qsizetype> playlistChannels(const QString &behaviour, std::chrono::milliseconds whole)
    {
        M3UService service(m_server.url(behaviour, "/playlist.m3u"),
                           M3ULimits{.download = whole, .transfer = {.inactivity = farLimit, .maxBytes = testCap}});
        const auto run = runLogged([&] { return service.getLiveStreams(); });
        return {run.result.size(), run.lines};
    }

private Q_SLOTS:
    void cleanup() { m_server.releaseStalls(); }

    void listEndsInItsErrorLine_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("line");

        const QString movies = QStringLiteral("Erro ao carregar filmes: ");
        QTest::newRow("xtream, length announced over the cap") << "xtream" << "announced" << movies + oversize;
        QTest::newRow("xtream, body over the cap") << "xtream" << "over-cap" << movies + oversize;
        QTest::newRow("xtream, endless body") << "xtream" << "endless" << movies + oversize;
        QTest::newRow("xtream, silent server") << "xtream" << "silent" << movies + silence;
        QTest::newRow("xtream, stalls after the headers") << "xtream" << "headers" << movies + silence;
        QTest::newRow("xtream, stalls inside the body") << "xtream" << "partial" << movies + silence;

        const QString playlist = QStringLiteral("❌ Erro parse M3U: ");
        QTest::newRow("m3u, length announced over the cap") << "m3u" << "announced" << playlist + oversize;
        QTest::newRow("m3u, body over the cap") << "m3u" << "over-cap" << playlist + oversize;
        QTest::newRow("m3u, endless body") << "m3u" << "endless" << playlist + oversize;
        QTest::newRow("m3u, silent server") << "m3u" << "silent" << playlist + timeUp;
        QTest::newRow("m3u, stalls after the headers") << "m3u" << "headers" << playlist + timeUp;
        QTest::newRow("m3u, stalls inside the body") << "m3u" << "partial" << playlist + timeUp;
    }
    void listEndsInItsErrorLine()
    {
        QFETCH(QString, service);
        QFETCH(QString, behaviour);
        QFETCH(QString, line);
        // Only the limit the case is about is short.
        const bool sizeCase = line.endsWith(oversize);
        const auto run = service == u"xtream" ? xtreamMovies(behaviour, sizeCase ? farLimit : shortLimit)
                                              : playlistChannels(behaviour, sizeCase ? farLimit : shortLimit);
        QCOMPARE(run.result, qsizetype(0));
        QCOMPARE(run.lines, QStringList{line});
    }

    // The defaults: a cap no real catalogue reaches, and half a minute without a byte.
    void defaults()
    {
        QCOMPARE(HttpLimits().maxBytes, qint64(512) * 1024 * 1024);
        QCOMPARE(HttpLimits().inactivity, 30000ms);
        QCOMPARE(HttpLimits().whole, 0ms);
        QCOMPARE(XtreamLimits().transfer.maxBytes, HttpLimits::catalogueBytes);
        QCOMPARE(M3ULimits().transfer.maxBytes, HttpLimits::catalogueBytes);
    }
};

QTEST_GUILESS_MAIN(TestDownloadLimits)
#include "tst_download_limits.moc"
