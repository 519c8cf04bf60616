// The QML engine's own network is closed: whatever in a view would fetch by itself (a picture by
// its URL, a picture inside markup, a script's request, the engine's access manager itself) fails
// without a byte sent, while the picture cache still fetches through its own downloads. A real
// loopback server counts the requests that reach it.

#include "app/engine_setup.h"
#include "local_http_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <atomic>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {

// Every answer of the server: a small picture.
constexpr const char *picture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16"/></svg>)";

// The refusals the engine's network has logged, from whichever thread made the request.
std::atomic<int> refusals{0};
QtMessageHandler otherMessages = nullptr;

void countRefusals(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QByteArrayView(context.category) == "velmora.enginenetwork")
        ++refusals;
    else
        otherMessages(type, context, message);
}

} // namespace

class TestEngineNetwork : public QObject
{
    Q_OBJECT

    LocalHttpServer m_server;
    std::atomic<int> m_requests{0};
    QTemporaryDir m_cache;

    // An address the server answers with a picture; each test asks for one of its own, so the
    // picture cache never has it yet.
    [[nodiscard]] QString pictureUrl() const
    {
        return m_server.baseUrl() + QStringLiteral("/x.png?case=") +
               QString::fromUtf8(QTest::currentDataTag());
    }

    // The reply's error once it has finished. A request that was sent finishes only after the
    // server has counted it.
    static QNetworkReply::NetworkError finishedError(QNetworkReply *reply)
    {
        std::unique_ptr<QNetworkReply> owned(reply);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished() && !finished.wait(5000))
            return QNetworkReply::TimeoutError;
        return reply->error();
    }

private Q_SLOTS:
    void initTestCase()
    {
        otherMessages = qInstallMessageHandler(countRefusals);
        // The picture cache of these engines starts empty.
        qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8());
        m_server.server().set_pre_routing_handler(
            [this](const httplib::Request &, httplib::Response &response) {
                ++m_requests;
                response.set_content(picture, "image/svg+xml");
                return httplib::Server::HandlerResponse::Handled;
            });
        m_server.start();
    }
    void cleanupTestCase() { qInstallMessageHandler(otherMessages); }
    void init()
    {
        m_requests = 0;
        refusals = 0;
    }

    // The server answers a request of an ordinary access manager: the tests can tell one came.
    void serverCountsRequests()
    {
        QNetworkAccessManager network;
        QCOMPARE(finishedError(network.get(QNetworkRequest(QUrl(pictureUrl())))), QNetworkReply::NoError);
        QCOMPARE(m_requests.load(), 1);
    }

    void engineAccessManagerRefuses_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::newRow("GET") << QByteArray("GET");
        QTest::newRow("POST") << QByteArray("POST");
        QTest::newRow("HEAD") << QByteArray("HEAD");
    }
    void engineAccessManagerRefuses()
    {
        QFETCH(QByteArray, verb);
        QQmlEngine engine;
        velmora::prepareEngine(engine);
        QNetworkAccessManager *network = engine.networkAccessManager();
        QVERIFY(network);
        const auto error = finishedError(
            network->sendCustomRequest(QNetworkRequest(QUrl(pictureUrl())), verb, QByteArray("x")));
        QCOMPARE(error, QNetworkReply::ContentAccessDenied);
        QCOMPARE(refusals.load(), 1);
        QCOMPARE(m_requests.load(), 0);
    }

    // What views could do, and what of it reaches the server.
    void viewsFetchOnlyThroughThePictureCache_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<bool>("refused");
        QTest::newRow("picture by its address") << "Image { source: URL }" << true;
        QTest::newRow("picture inside markup")
            << "Text { textFormat: Text.StyledText; text: '<img src=\"' + URL + '\">' }" << true;
        QTest::newRow("picture inside rich text")
            << "Text { textFormat: Text.RichText; text: '<img src=\"' + URL + '\">' }" << true;
        QTest::newRow("script request") << "Item { Component.onCompleted: { const r = new XMLHttpRequest(); "
                                           "r.open('GET', URL); r.send() } }"
                                        << true;
        QTest::newRow("picture cache")
            << "CachedPicture { url: URL; readonly property bool done: status === Image.Ready }" << false;
    }
    void viewsFetchOnlyThroughThePictureCache()
    {
        QFETCH(QString, qml);
        QFETCH(bool, refused);
        QQmlEngine engine;
        velmora::prepareEngine(engine);
        QQmlComponent component(&engine);
        QString source = QStringLiteral("import QtQuick\nimport Velmora\n") + qml;
        source.replace(QStringLiteral("URL"), QLatin1Char('"') + pictureUrl() + QLatin1Char('"'));
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/tst_engine_network.qml")));
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        if (refused) {
            // Either the request is refused as it is made, or the server has it.
            QTRY_VERIFY(refusals.load() > 0 || m_requests.load() > 0);
            QCOMPARE(m_requests.load(), 0);
            QCOMPARE(refusals.load(), 1);
        } else {
            QTRY_VERIFY(view->property("done").toBool());
            QCOMPARE(m_requests.load(), 1);
            QCOMPARE(refusals.load(), 0);
        }
    }
};

QTEST_MAIN(TestEngineNetwork)
#include "tst_engine_network.moc"
