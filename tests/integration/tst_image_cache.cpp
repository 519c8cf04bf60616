// Pictures go through the picture cache: the first view fetches one from the server, later views and
// later runs (a new engine) read it from disk, and the folder keeps within its size limit by dropping
// the pictures used longest ago. A real loopback server counts the requests.

#include "app/engine_setup.h"
#include "app/image_cache.h"
#include "local_http_server.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <atomic>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

class TestImageCache : public QObject
{
    Q_OBJECT

    LocalHttpServer m_server;
    std::atomic<int> m_requests{0};
    std::string m_png;

    // Shows the URL in a CachedPicture of a fresh engine, as a new run of the program would, and
    // returns the picture's final status (1 Ready, 3 Error) and width.
    std::pair<int, int> showInNewEngine(const QString &url, velmora::CachedImageProvider *provider = nullptr)
    {
        QQmlEngine engine;
        velmora::prepareEngine(engine);
        if (provider) {
            engine.removeImageProvider(QString::fromLatin1(velmora::CachedImageProvider::name));
            engine.addImageProvider(QString::fromLatin1(velmora::CachedImageProvider::name), provider);
        }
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

    void trimKeepsTheMostRecentlyUsed_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("kept");
        // Six pictures of 1000 bytes; a trim goes down to nine tenths of the limit.
        QTest::newRow("under the limit") << qint64(6000) << 6;
        QTest::newRow("over the limit") << qint64(4000) << 3;
        QTest::newRow("limit below one picture") << qint64(500) << 0;
    }

    void trimKeepsTheMostRecentlyUsed()
    {
        QFETCH(qint64, limit);
        QFETCH(int, kept);
        QTemporaryDir folder;
        QStringList pictures;  // oldest first
        for (int i = 0; i < 6; ++i) {
            pictures.append(folder.filePath(QString(40, QChar(u'a' + i))));
            writeFile(pictures.last(), 1000, 1700000000 + i * 60);
        }
        // Not cached pictures: never counted, never removed.
        writeFile(folder.filePath(pictures.first().section(u'/', -1) + QStringLiteral(".Xy12ab")), 5000, 1600000000);
        writeFile(folder.filePath(QStringLiteral("notes.txt")), 5000, 1600000000);

        std::make_shared<velmora::ImageCacheLimit>(folder.path(), limit)->trim();

        for (int i = 0; i < 6; ++i)
            QCOMPARE(QFile::exists(pictures[i]), i >= 6 - kept);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), kept + 2);
    }

    // Shown from the cache counts as used: after more pictures pass the limit, the one shown again
    // is still on disk and the one left alone is fetched anew.
    void pictureShownAgainOutlivesOlderOnes()
    {
        QTemporaryDir folder;
        const qint64 pictureBytes = qint64(m_png.size());
        const qint64 limit = pictureBytes * 4 + pictureBytes / 2;  // four pictures fit, not five
        auto show = [&](int n) {
            const QString url = m_server.baseUrl() + QStringLiteral("/logo.png?n=%1").arg(n);
            return showInNewEngine(url, new velmora::CachedImageProvider(folder.path(), limit)).first;
        };
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(show(n), 1);
        m_requests = 0;
        QCOMPARE(show(1), 1);
        QCOMPARE(m_requests.load(), 0);
        QCOMPARE(show(5), 1);
        QTRY_COMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 4);

        m_requests = 0;
        QCOMPARE(show(1), 1);
        QCOMPARE(m_requests.load(), 0);
        QCOMPARE(show(2), 1);
        QCOMPARE(m_requests.load(), 1);
    }

private:
    static void writeFile(const QString &path, qint64 size, qint64 modifiedSeconds)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        file.close();
        const timespec times[2] = {{modifiedSeconds, 0}, {modifiedSeconds, 0}};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
};

QTEST_MAIN(TestImageCache)
#include "tst_image_cache.moc"
