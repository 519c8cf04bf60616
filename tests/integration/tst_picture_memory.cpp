// Pictures give their memory back. Covers of 7.8 MB (a 6000x4000 photograph, 96 MB of pixels at
// full size) are the biggest providers send: a catalogue that shows 120 of them and goes on must not
// keep what their downloads and decodes took, a few downloads run at once however many cards ask,
// and a picture whose size would take more memory than any cover is refused before it is read.
// The cards are the program's own thumbnails in an engine set up as the program's; the servers are
// real loopback ones, serving each body from one copy so that they add nothing to what is measured.

#include "app/engine_setup.h"
#include "app/image_cache.h"

#include "hostile_http_server.h"
#include "picture_cards.h"
#include "picture_server.h"
#include "process_memory.h"
#include "test_pictures.h"

#include <QQmlEngine>
#include <QQuickImageResponse>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <atomic>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace std::chrono_literals;
using velmora::HttpLimits;

namespace {

constexpr int coverCount = 120;
constexpr std::chrono::milliseconds farLimit = 600s;
constexpr HttpLimits pictureLimits = velmora::CachedImageProvider::pictureLimits;
// What thumbnails ask for: their height, at the width the picture's shape gives.
const QSize cardPictureSize(0, 192);
// AddressSanitizer holds freed memory back in its quarantine (256 MB by default): under it the
// resident figures say nothing of the program's own, so only the flow and the folder are checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool residentMemoryCounts = false;
#else
constexpr bool residentMemoryCounts = true;
#endif

QString providerId(const QString &url)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(url));
}

// The program's picture cache, counting the pictures the engine has asked it for.
class CountingCache : public velmora::CachedImageProvider
{
public:
    using CachedImageProvider::CachedImageProvider;

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override
    {
        ++asked;
        return CachedImageProvider::requestImageResponse(id, requestedSize);
    }

    std::atomic<int> asked{0};
};

} // namespace

class TestPictureMemory : public QObject
{
    Q_OBJECT

    PictureServer m_server{{
        {"cover", {test_pictures::largeCoverJpeg(), "image/jpeg"}},
        {"not-a-picture", {test_pictures::noise(7800 * 1000), "image/jpeg"}},
        {"logo", {test_pictures::smallPng(QSize(40, 60)), "image/png"}},
        {"announces-20000x20000",
         {test_pictures::progressiveJpegAnnouncing(QSize(20000, 20000)), "image/jpeg"}},
        {"png-9000x9000", {test_pictures::plainPng(QSize(9000, 9000)), "image/png"}},
        {"strip-1000000x1", {test_pictures::plainPng(QSize(1000000, 1)), "image/png"}},
    }};
    HostileHttpServer m_hostile;
    QTemporaryDir m_folder;
    int m_caches = 0;

    QString newFolder() { return m_folder.filePath(QString::number(++m_caches)); }

    // The program's picture cache in the folder.
    static CountingCache *newCache(const QString &folder, HttpLimits limits = pictureLimits)
    {
        return new CountingCache(folder, qint64(4) << 30, limits);
    }
    // An engine as the program sets one up, with that cache.
    static std::unique_ptr<QQmlEngine> newEngine(velmora::CachedImageProvider *cache)
    {
        auto engine = std::make_unique<QQmlEngine>();
        velmora::prepareEngine(*engine);
        engine->removeImageProvider(QString::fromLatin1(velmora::CachedImageProvider::name));
        engine->addImageProvider(QString::fromLatin1(velmora::CachedImageProvider::name), cache);
        return engine;
    }

    // Addresses of covers that never end, from the first'th on.
    [[nodiscard]] QStringList endlessCovers(int first, int count) const
    {
        QStringList urls;
        for (int n = first; n < first + count; ++n)
            urls.append(m_hostile.url(QStringLiteral("endless"), QStringLiteral("/cover-%1.jpg").arg(n)));
        return urls;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    // 120 bodies of 7.8 MB are 936 MB. What the shown pictures themselves take is 27 MB (288x192
    // at 4 bytes each), gone with their cards; the resident memory must settle within 100 MB of
    // where it was, and never pass it by more than 200 MB. Freed memory that the allocator keeps
    // counts: it is what the user sees the program hold.
    void memoryGoesBackOnceShown_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("shown");
        QTest::newRow("covers of 7.8 MB") << "cover" << coverCount;
        QTest::newRow("bodies of 7.8 MB that are no picture") << "not-a-picture" << 0;
    }
    void memoryGoesBackOnceShown()
    {
        QFETCH(QString, kind);
        QFETCH(int, shown);
        const QString folder = newFolder();
        const auto engine = newEngine(newCache(folder));
        // The image thread, its network and the engine's own first allocations are no part of it.
        QCOMPARE(showAndLeave(*engine, m_server.urls(QStringLiteral("logo"), 2)), 2);
        const double baseline = statusMegabytes("VmRSS");
        resetResidentPeak();

        QCOMPARE(showAndLeave(*engine, m_server.urls(kind, coverCount)), shown);
        if (residentMemoryCounts) {
            QTRY_VERIFY2_WITH_TIMEOUT(
                statusMegabytes("VmRSS") < baseline + 100,
                qPrintable(
                    QStringLiteral("%1 MB resident after %2 MB").arg(statusMegabytes("VmRSS")).arg(baseline)),
                10000);
            QVERIFY2(
                statusMegabytes("VmHWM") < baseline + 200,
                qPrintable(
                    QStringLiteral("a peak of %1 MB after %2 MB").arg(statusMegabytes("VmHWM")).arg(baseline)));
        }
        // The pictures are kept for later views, and nothing else is: no body that was none, no
        // download's own file.
        QTRY_COMPARE(QDir(folder).entryList(QDir::Files).size(), 2 + shown);
    }

    // One server, so the network's own limit of six connections to a host does not hide an unbounded
    // number of downloads.
    void aFewDownloadsRunAtOnce()
    {
        const auto engine = newEngine(newCache(newFolder()));
        m_server.resetCounts();
        QCOMPARE(showAndLeave(*engine, m_server.urls(QStringLiteral("cover"), 30)), 30);
        QCOMPARE(m_server.requests(), 30);
        QVERIFY2(m_server.mostAtOnce() <= velmora::CachedImageProvider::downloadsAtOnce,
                 qPrintable(QStringLiteral("%1 at once").arg(m_server.mostAtOnce())));
    }

    // Covers that never end hold every turn, and the cards that wait behind them go. None of those
    // is fetched afterwards: once the covers' own cards go too, a logo asked for in between gets
    // the next turn, which a wait still queued would have had first. The engine tells the cache of
    // the waiting cards first, as they went first; a card still there when a turn frees is fetched.
    void waitingPictureWhoseCardWentIsNotFetched()
    {
        CountingCache *cache =
            newCache(newFolder(), {.whole = farLimit, .inactivity = farLimit, .maxBytes = qint64(1) << 30});
        const auto engine = newEngine(cache);
        const int ended = m_hostile.endedStreams();
        const int atOnce = velmora::CachedImageProvider::downloadsAtOnce;
        std::unique_ptr<QObject> downloading = showPictureCards(*engine, endlessCovers(0, atOnce));
        QTRY_COMPARE(m_hostile.openStreams(), atOnce);
        std::unique_ptr<QObject> waiting = showPictureCards(*engine, endlessCovers(atOnce, 8));
        QTRY_COMPARE(cache->asked.load(), atOnce + 8);
        waiting.reset();

        const std::unique_ptr<QObject> logo =
            showPictureCards(*engine, m_server.urls(QStringLiteral("logo"), 1));
        downloading.reset();
        QCOMPARE(waitForPictures(*logo, 20000), 1);
        QCOMPARE(m_hostile.endedStreams(), ended + atOnce);
        QCOMPARE(m_hostile.openStreams(), 0);
    }

    // A picture is read at the size its card shows it only when neither that nor its own size
    // passes the budget; otherwise it is refused before any pixel is read. The cover within the
    // budget shows that a big picture read small takes little.
    void pictureSizeIsBudgetedBeforeReading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("cover of 6000x4000") << "cover" << "";
        QTest::newRow("progressive JPEG that announces 20000x20000")
            << "announces-20000x20000" << "Imagem grande demais (20000x20000)";
        QTest::newRow("PNG of 9000x9000") << "png-9000x9000" << "Imagem grande demais (9000x9000)";
        QTest::newRow("strip that would be read 192 high")
            << "strip-1000000x1" << "Imagem grande demais (1000000x1)";
    }
    void pictureSizeIsBudgetedBeforeReading()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        const std::unique_ptr<velmora::CachedImageProvider> cache(newCache(newFolder()));
        const double before = statusMegabytes("VmRSS");
        resetResidentPeak();
        const std::unique_ptr<QQuickImageResponse> response(cache->requestImageResponse(
            providerId(m_server.url(kind, QStringLiteral("x.jpg"))), cardPictureSize));
        QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);

        QCOMPARE(response->errorString(), error);
        const std::unique_ptr<QQuickTextureFactory> picture(response->textureFactory());
        QCOMPARE(picture != nullptr, error.isEmpty());
        QVERIFY2(
            statusMegabytes("VmHWM") < before + 64,
            qPrintable(
                QStringLiteral("a peak of %1 MB after %2 MB").arg(statusMegabytes("VmHWM")).arg(before)));
    }
};

QTEST_MAIN(TestPictureMemory)
#include "tst_picture_memory.moc"
