// Pictures go through the picture cache: the first view fetches one from the server, later views and
// later runs (a new engine) read it from disk. A real loopback server counts the requests.

#include "app/engine_setup.h"
#include "local_http_server.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <atomic>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

class TestImageCache : public QObject
{
    Q_OBJECT

    LocalHttpServer m_server;
    std::atomic<int> m_requests{0};
    std::string m_png;

    // Shows the URL in a CachedPicture of a fresh engine, as a new run of the program would, and
    // returns the picture's final status (1 Ready, 3 Error) and width.
    std::pair<int, int> showInNewEngine(const QString &url)
    {
        QQmlEngine engine;
        velmora::prepareEngine(engine);
        QQmlComponent component(&engine);
        // The engine's own picture memory is off, so only the disk cache can spare a request.
        component.setData("import Velmora\nCachedPicture { cache: false }", QUrl());
        std::unique_ptr<QObject> picture(component.createWithInitialProperties({{"url", url}}));
        if (!picture)
            return {-1, 0};
        [&] { QTRY_VERIFY(picture->property("status").toInt() != 2); }();  // 2 is Loading
        return {picture->property("status").toInt(), picture->property("implicitWidth").toInt()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QImage picture(32, 24, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        m_png = bytes.toStdString();
        m_server.server().Get("/logo.png", [this](const httplib::Request &, httplib::Response &response) {
            ++m_requests;
            response.set_content(m_png, "image/png");
        });
        m_server.server().Get("/missing.png", [this](const httplib::Request &, httplib::Response &response) {
            ++m_requests;
            response.status = 404;
        });
        m_server.start();
    }

    void pictureComesFromDiskOnTheNextRun()
    {
        const QString url = m_server.baseUrl() + QStringLiteral("/logo.png?size=32&x=1");
        m_requests = 0;
        QCOMPARE(showInNewEngine(url), std::make_pair(1, 32));
        QCOMPARE(m_requests.load(), 1);
        QCOMPARE(showInNewEngine(url), std::make_pair(1, 32));
        QCOMPARE(m_requests.load(), 1);
    }

    // A failed picture is an error for the view and nothing is kept: the next view asks again.
    void failedPictureIsNotKept()
    {
        const QString url = m_server.baseUrl() + QStringLiteral("/missing.png");
        m_requests = 0;
        QCOMPARE(showInNewEngine(url).first, 3);
        QCOMPARE(showInNewEngine(url).first, 3);
        QCOMPARE(m_requests.load(), 2);
    }
};

QTEST_MAIN(TestImageCache)
#include "tst_image_cache.moc"
