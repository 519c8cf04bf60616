#include "app/failure.h"
#include "services/http_client.h"

#include "async_test.h"
#include "local_http_server.h"

#include <QtTest>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;
using velmora::HttpClient;
using velmora::HttpResponse;

namespace {

struct Outcome
{
    HttpResponse response;
    QString failure;
};

QCoro::Task<Outcome> fetch(QString url, std::chrono::milliseconds limit = HttpClient::noLimit,
                           velmora::HttpHeaders headers = {})
{
    Outcome outcome;
    try {
        outcome.response = co_await HttpClient::get(QUrl(url), limit, headers);
    } catch (const std::exception &error) {
        outcome.failure = velmora::failureText(error);
    }
    co_return outcome;
}

} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT
    LocalHttpServer m_server;
    std::atomic<bool> m_stopSlow{false};

private Q_SLOTS:
    void initTestCase()
    {
        auto &s = m_server.server();
        s.Get("/body", [](const httplib::Request &request, httplib::Response &response) {
            const std::string type = request.get_param_value("type");
            const std::string hex = request.get_param_value("hex");
            std::string bytes;
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                bytes.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
            response.set_content(bytes, type.c_str());
            response.status = request.has_param("status") ? std::stoi(request.get_param_value("status")) : 200;
        });
        s.Get("/agent", [](const httplib::Request &request, httplib::Response &response) {
            response.set_content(request.get_header_value("User-Agent"), "text/plain; charset=utf-8");
        });
        s.Get("/slow", [this](const httplib::Request &, httplib::Response &response) {
            for (int i = 0; i < 50 && !m_stopSlow; ++i)
                std::this_thread::sleep_for(20ms);
            response.set_content("late", "text/plain");
        });
        m_server.start();
    }
    void cleanupTestCase() { m_stopSlow = true; }

    // Body decoding follows the content type: JSON defaults to UTF-8, a named charset is used when
    // known, anything else is Latin-1; bytes that are invalid in the charset fail the request.
    void decodesByContentType_data()
    {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fails");
        // "ção" in UTF-8 is c3a7 c3a3 6f; in Latin-1 e7 e3 6f.
        QTest::newRow("json defaults to utf-8") << "application/json" << "c3a7c3a36f" << "ção" << false;
        QTest::newRow("json invalid utf-8 fails") << "application/json" << "e7e36f" << "" << true;
        QTest::newRow("named utf-8") << "text/plain; charset=UTF-8" << "c3a7c3a36f" << "ção" << false;
        QTest::newRow("quoted charset") << "text/plain; charset=\"utf-8\"" << "c3a7c3a36f" << "ção" << false;
        QTest::newRow("text without charset is latin-1") << "text/plain" << "e7e36f" << "ção" << false;
        QTest::newRow("utf-8 bytes read as latin-1") << "audio/x-mpegurl" << "c3a7" << "Ã§" << false;
        QTest::newRow("named latin-1") << "application/json; charset=iso-8859-1" << "e7e36f" << "ção" << false;
        QTest::newRow("unknown charset is latin-1") << "text/plain; charset=x-klingon" << "e7" << "ç" << false;
    }
    void decodesByContentType()
    {
        QFETCH(QString, contentType);
        QFETCH(QString, hex);
        QFETCH(QString, text);
        QFETCH(bool, fails);
        QUrlQuery query;
        query.addQueryItem("type", contentType);
        query.addQueryItem("hex", hex);
        QUrl url(m_server.baseUrl() + "/body");
        url.setQuery(query);
        const auto outcome = runTask(fetch(url.toString()));
        QVERIFY(outcome);
        QCOMPARE(!outcome->failure.isEmpty(), fails);
        if (!fails) {
            QCOMPARE(outcome->response.status, 200);
            QCOMPARE(outcome->response.text(), text);
            QCOMPARE(QString::fromUtf8(outcome->response.utf8()), text);
        }
    }

    void statusIsAnAnswerNotAFailure()
    {
        const auto outcome = runTask(fetch(m_server.baseUrl() + "/body?type=text/plain&hex=6f6b&status=500"));
        QVERIFY(outcome);
        QCOMPARE(outcome->failure, QString());
        QCOMPARE(outcome->response.status, 500);
        QCOMPARE(outcome->response.text(), QStringLiteral("ok"));

        const auto missing = runTask(fetch(m_server.baseUrl() + "/nothing-here"));
        QVERIFY(missing);
        QCOMPARE(missing->response.status, 404);
    }

    void sendsHeaders()
    {
        const auto outcome = runTask(fetch(m_server.baseUrl() + "/agent", HttpClient::noLimit,
                                           {{"User-Agent", "IPTV App"}}));
        QVERIFY(outcome);
        QCOMPARE(outcome->response.text(), QStringLiteral("IPTV App"));
    }

    void limitCoversTheWholeRequest()
    {
        QElapsedTimer timer;
        timer.start();
        const auto outcome = runTask(fetch(m_server.baseUrl() + "/slow", 200ms));
        QVERIFY(outcome);
        QVERIFY(outcome->failure.contains("Tempo limite"));
        QVERIFY2(timer.elapsed() < 900, "the limit did not abort the request");
    }

    // A refused connection fails without quoting the URL, which may carry credentials.
    void networkFailureDoesNotQuoteTheUrl()
    {
        const auto outcome = runTask(fetch("http://127.0.0.1:1/player_api.php?username=u&password=secret"));
        QVERIFY(outcome);
        QVERIFY(!outcome->failure.isEmpty());
        QVERIFY(!outcome->failure.contains("secret"));
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"
