// Picture addresses come from providers. A content thumbnail in a real window under Xvfb shows its
// fallback, never the picture, for every address that is not http or https (a real local PNG behind
// a file: address must not load), for a download that passes its size cap or its time limit (a
// cover pointing at an endless live stream), and the download is aborted both when it breaks a
// limit and when the thumbnail that asked for it goes. A picture that loads is a texture of its own.
// Real loopback servers; limits are shortened for the test, and the ones a case is not about are
// set far above the test's own wait.

#include "app/engine_setup.h"
#include "app/image_cache.h"

#include "hostile_http_server.h"
#include "local_http_server.h"
#include "qml_item_finder.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickImageResponse>
#include <QQuickView>
#include <QSGTexture>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <atomic>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)
Q_DECLARE_METATYPE(velmora::HttpLimits)

using namespace std::chrono_literals;
using velmora::HttpLimits;

namespace {

const char *thumbnailSource =
    "import QtQuick\n"
    "import Velmora\n"
    "ContentThumbnail {\n"
    "    width: 160; height: 120\n"
    "    Rectangle { objectName: 'fallback'; anchors.fill: parent; color: '#424242' }\n"
    "}\n";

constexpr std::chrono::milliseconds farLimit = 600s;
constexpr int imageLoading = 2;
constexpr int imageError = 3;

} // namespace

class TestPictureLimits : public QObject
{
    Q_OBJECT

    HostileHttpServer m_hostile;
    LocalHttpServer m_pictures;
    std::atomic<int> m_pictureRequests{0};
    QByteArray m_png;
    QTemporaryDir m_folder;
    QString m_pngFile;
    std::unique_ptr<QQuickView> m_view;
    QQuickItem *m_thumbnail = nullptr;

    // Shows a thumbnail of the address in a fresh window whose picture cache has the given limits
    // and an empty folder.
    void show(const QString &url, HttpLimits limits)
    {
        m_view = std::make_unique<QQuickView>();
        QQmlEngine &engine = *m_view->engine();
        velmora::prepareEngine(engine);
        engine.removeImageProvider(QString::fromLatin1(velmora::CachedImageProvider::name));
        const QString cache = m_folder.filePath(QStringLiteral("cache-%1").arg(++m_views));
        engine.addImageProvider(QString::fromLatin1(velmora::CachedImageProvider::name),
                                new velmora::CachedImageProvider(cache, qint64(64) << 20, limits));
        QQmlComponent component(&engine);
        component.setData(thumbnailSource, QUrl());
        m_thumbnail = qobject_cast<QQuickItem *>(component.createWithInitialProperties({{"source", url}}));
        QVERIFY2(m_thumbnail, qPrintable(component.errorString()));
        m_thumbnail->setParent(m_view->contentItem());
        m_thumbnail->setParentItem(m_view->contentItem());
        m_view->resize(160, 120);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    [[nodiscard]] QObject *picture() const
    {
        return findFirst(m_thumbnail, [](QObject *object) { return object->inherits("QQuickImage"); });
    }
    [[nodiscard]] int pictureStatus() const { return picture()->property("status").toInt(); }
    [[nodiscard]] bool fallbackShown() const { return findShownNamed(m_thumbnail, QStringLiteral("fallback")); }

    // Waits for the picture to settle, with room far beyond the short limits.
    void waitForOutcome() const { QTRY_VERIFY_WITH_TIMEOUT(pictureStatus() != imageLoading, 20000); }

    int m_views = 0;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "PNG"));
        m_pngFile = m_folder.filePath(QStringLiteral("private.png"));
        QVERIFY(image.save(m_pngFile));
        m_pictures.server().Get("/logo.png", [this](const httplib::Request &, httplib::Response &response) {
            ++m_pictureRequests;
            response.set_content(m_png.toStdString(), "image/png");
        });
        m_pictures.start();
    }

    void cleanup()
    {
        m_view.reset();
        m_hostile.releaseStalls();
    }

    // A picture is a texture of its own, freed with its view: in Qt Quick's shared atlas it would
    // keep the whole atlas (8 MB for a 1280x720 window) for as long as the window lives.
    void pictureIsATextureOfItsOwn()
    {
        velmora::CachedImageProvider provider(m_folder.filePath(QStringLiteral("own-texture")), qint64(64) << 20,
                                              velmora::CachedImageProvider::pictureLimits);
        std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(
            QString::fromLatin1(QUrl::toPercentEncoding(m_pictures.baseUrl() + QStringLiteral("/logo.png"))), QSize()));
        QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
        QTRY_COMPARE(finished.count(), 1);
        std::shared_ptr<QQuickTextureFactory> factory(response->textureFactory());
        QVERIFY(factory);

        QQuickWindow window;
        window.resize(1280, 720);
        // Textures are made on the render thread, with its context current.
        auto inAtlas = std::make_shared<std::atomic<int>>(-1);
        connect(&window, &QQuickWindow::beforeRendering, this, [&window, factory, inAtlas] {
            if (*inAtlas == -1)
                *inAtlas = std::unique_ptr<QSGTexture>(factory->createTexture(&window))->isAtlasTexture() ? 1 : 0;
        }, Qt::DirectConnection);
        window.show();
        QTRY_VERIFY(*inAtlas != -1);
        QCOMPARE(inAtlas->load(), 0);
    }

    // Only http and https are fetched; every other address shows the fallback.
    void onlyWebAddressesLoad_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loads");
        QTest::newRow("http") << m_pictures.baseUrl() + "/logo.png" << true;
        QTest::newRow("file address of a real picture") << QUrl::fromLocalFile(m_pngFile).toString() << false;
        QTest::newRow("file scheme in capitals") << "FILE://" + m_pngFile << false;
        QTest::newRow("bare path of a real picture") << m_pngFile << false;
        QTest::newRow("inline data of a real picture")
            << "data:image/png;base64," + QString::fromLatin1(m_png.toBase64()) << false;
        QTest::newRow("resource") << "qrc:/Velmora/qmldir" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/logo.png" << false;
        QTest::newRow("another image provider")
            << "image://cached/" + QString::fromLatin1(QUrl::toPercentEncoding(m_pictures.baseUrl() + "/logo.png"))
            << false;
    }
    void onlyWebAddressesLoad()
    {
        QFETCH(QString, url);
        QFETCH(bool, loads);
        m_pictureRequests = 0;
        show(url, velmora::CachedImageProvider::pictureLimits);
        waitForOutcome();
        QCOMPARE(pictureStatus() == imageError, !loads);
        QCOMPARE(fallbackShown(), !loads);
        QCOMPARE(m_thumbnail->property("showsPicture").toBool(), loads);
        QCOMPARE(m_pictureRequests.load(), loads ? 1 : 0);
    }

    // A download over its cap or its time ends in the fallback.
    void brokenLimitShowsTheFallback_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<HttpLimits>("limits");
        const HttpLimits smallCap{.whole = farLimit, .inactivity = farLimit, .maxBytes = 256 * 1024};
        const HttpLimits shortTime{.whole = 300ms, .inactivity = farLimit, .maxBytes = qint64(1) << 30};
        QTest::newRow("endless stream, over the cap") << "endless" << smallCap;
        QTest::newRow("length announced over the cap") << "announced" << smallCap;
        QTest::newRow("endless stream, out of time") << "endless" << shortTime;
        QTest::newRow("silent server, out of time") << "silent" << shortTime;
        QTest::newRow("stalls after the headers, out of time") << "headers" << shortTime;
    }
    void brokenLimitShowsTheFallback()
    {
        QFETCH(QString, behaviour);
        QFETCH(HttpLimits, limits);
        const int ended = m_hostile.endedStreams();
        show(m_hostile.url(behaviour, QStringLiteral("/cover.png?case=%1").arg(QTest::currentDataTag())), limits);
        waitForOutcome();
        QCOMPARE(pictureStatus(), imageError);
        QVERIFY(fallbackShown());
        if (behaviour == u"endless") {
            // The stream is not drained in the background: the server sees the client go.
            QTRY_COMPARE_WITH_TIMEOUT(m_hostile.endedStreams(), ended + 1, 20000);
            QCOMPARE(m_hostile.openStreams(), 0);
        }
    }

    // A picture still downloading is aborted when its thumbnail no longer needs it: the thumbnail
    // goes, or its address is cleared.
    void pictureNoLongerNeededIsAborted_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("thumbnail destroyed") << true;
        QTest::newRow("address cleared") << false;
    }
    void pictureNoLongerNeededIsAborted()
    {
        QFETCH(bool, destroy);
        const int ended = m_hostile.endedStreams();
        show(m_hostile.url(QStringLiteral("endless"), QStringLiteral("/cover.png?destroy=%1").arg(destroy)),
             HttpLimits{.whole = farLimit, .inactivity = farLimit, .maxBytes = qint64(1) << 30});
        QTRY_COMPARE_WITH_TIMEOUT(m_hostile.openStreams(), 1, 20000);
        QCOMPARE(pictureStatus(), imageLoading);
        if (destroy)
            delete std::exchange(m_thumbnail, nullptr);
        else
            m_thumbnail->setProperty("source", QString());
        QTRY_COMPARE_WITH_TIMEOUT(m_hostile.endedStreams(), ended + 1, 20000);
        QCOMPARE(m_hostile.openStreams(), 0);
    }
};

QTEST_MAIN(TestPictureLimits)
#include "tst_picture_limits.moc"
