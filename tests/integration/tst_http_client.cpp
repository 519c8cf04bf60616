#include "core/failure.h"
#include "services/http_client.h"

#include "async_test.h"
#include "gzipped.h"
#include "local_http_server.h"
#include "raw_http_server.h"

#include <QtTest>
#include <chrono>
#include <thread>

#include <simdjson.h>

using namespace std::chrono_literals;
using velmora::HttpClient;
using velmora::HttpResponse;

namespace {

struct Outcome
{
    HttpResponse response;
    QString failure;
};

// Bytes that differ from their neighbours, so a piece taken twice, dropped or misplaced shows.
std::string patterned(size_t bytes)
{
    std::string text(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i)
        text[i] = char('a' + (i * 7 + i / 4093) % 26);
    return text;
}

QByteArray rawAnswer(const QByteArray &headers, const std::string &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" + headers + "\r\n" + QByteArray::fromStdString(body);
}

QCoro::Task<Outcome> fetch(QString url, velmora::HttpLimits limits = {}, velmora::HttpHeaders headers = {})
{
    Outcome outcome;
    try {
        outcome.response = co_await HttpClient::get(QUrl(url), limits, headers);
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
    RawHttpServer m_raw;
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
        s.Get("/sized", [](const httplib::Request &request, httplib::Response &response) {
            const std::string body(std::stoul(request.get_param_value("bytes")), 'x');
            if (request.get_param_value("chunked") != "1") {
                response.set_content(body, "text/plain");
                return;
            }
            response.set_chunked_content_provider("text/plain", [body](size_t offset, httplib::DataSink &sink) {
                if (offset < body.size())
                    sink.write(body.data() + offset, std::min<size_t>(1000, body.size() - offset));
                else
                    sink.done();
                return true;
            });
        });
        s.Get("/patterned", [](const httplib::Request &request, httplib::Response &response) {
            const std::string body = patterned(std::stoul(request.get_param_value("bytes")));
            if (request.get_param_value("chunked") != "1") {
                response.set_content(body, "text/plain");
                return;
            }
            response.set_chunked_content_provider("text/plain", [body](size_t offset, httplib::DataSink &sink) {
                if (offset < body.size())
                    sink.write(body.data() + offset, std::min<size_t>(64 * 1024 + 3, body.size() - offset));
                else
                    sink.done();
                return true;
            });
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

    // A body up to the cap is taken whole; one byte more fails, whether its length was announced
    // (before any of it comes) or not (as it grows).
    void sizeCap_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<bool>("fails");
        QTest::newRow("announced, at the cap") << 5000 << false << false;
        QTest::newRow("announced, one byte over") << 5001 << false << true;
        QTest::newRow("unannounced, at the cap") << 5000 << true << false;
        QTest::newRow("unannounced, one byte over") << 5001 << true << true;
        QTest::newRow("empty") << 0 << false << false;
    }
    void sizeCap()
    {
        QFETCH(int, bytes);
        QFETCH(bool, chunked);
        QFETCH(bool, fails);
        const QString url = m_server.baseUrl() + QStringLiteral("/sized?bytes=%1&chunked=%2").arg(bytes).arg(int(chunked));
        const auto outcome = runTask(fetch(url, {.maxBytes = 5000}));
        QVERIFY(outcome);
        QCOMPARE(outcome->failure, fails ? QStringLiteral("Resposta maior que o limite de 5000 bytes") : QString());
        QCOMPARE(outcome->response.bytes.size(), fails ? 0 : bytes);
    }

    // The body is read straight into one buffer as it arrives, whatever delimits it: its announced
    // length (then room for simdjson's padding is left after it, so the list decoders read it in
    // place), chunks, or the end of the connection.
    void bodyArrivesWhole_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("padded");
        const std::string body = patterned(3'000'001);
        m_raw.answer("/close-delimited", rawAnswer("Connection: close\r\n", body));
        m_raw.answer("/close-delimited-empty", rawAnswer("Connection: close\r\n", {}));
        const QString served = m_server.baseUrl() + QStringLiteral("/patterned?bytes=3000001&chunked=%1");
        QTest::newRow("announced length, many pieces") << served.arg(0) << 3'000'001 << true;
        QTest::newRow("chunked") << served.arg(1) << 3'000'001 << false;
        QTest::newRow("ended by closing the connection") << m_raw.url("/close-delimited") << 3'000'001 << false;
        QTest::newRow("nothing before the close") << m_raw.url("/close-delimited-empty") << 0 << false;
    }
    void bodyArrivesWhole()
    {
        QFETCH(QString, url);
        QFETCH(int, bytes);
        QFETCH(bool, padded);
        const auto outcome = runTask(fetch(url));
        QVERIFY(outcome);
        QCOMPARE(outcome->failure, QString());
        QCOMPARE(outcome->response.status, 200);
        QCOMPARE(outcome->response.bytes.size(), bytes);
        QVERIFY(outcome->response.bytes == QByteArray::fromStdString(patterned(size_t(bytes))));
        if (padded)
            QVERIFY(outcome->response.bytes.capacity() >= bytes + qsizetype(simdjson::SIMDJSON_PADDING));
    }

    // A connection that ends before the length the answer announced is a failure, not a shorter
    // body: a cut playlist would otherwise pass for a small one. A body Qt inflates itself (it
    // drops the announced length then) is whole whatever its compressed length was.
    void bodyCutShortFails_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QByteArray>("body");
        const std::string body = patterned(3'000'001);
        QTest::newRow("cut short") << rawAnswer("Content-Length: 3000001\r\n", body.substr(0, 1'000'000))
                                   << QStringLiteral("Resposta incompleta: 1000000 de 3000001 bytes recebidos") << QByteArray();
        QTest::newRow("nothing of it") << rawAnswer("Content-Length: 10\r\n", {})
                                       << QStringLiteral("Resposta incompleta: 0 de 10 bytes recebidos") << QByteArray();
        QTest::newRow("whole") << rawAnswer("Content-Length: 5\r\n", "whole") << QString() << QByteArray("whole");
        const std::string packed = gzipped("ok");
        QTest::newRow("inflated by Qt, longer packed than plain")
            << rawAnswer("Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(qsizetype(packed.size())) + "\r\n", packed)
            << QString() << QByteArray("ok");
    }
    void bodyCutShortFails()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        QFETCH(QByteArray, body);
        const QString path = QStringLiteral("/cut-%1").arg(QTest::currentDataTag()).replace(' ', '-');
        m_raw.answer(path.toUtf8(), answer);
        const auto outcome = runTask(fetch(m_raw.url(path)));
        QVERIFY(outcome);
        QCOMPARE(outcome->failure, failure);
        QCOMPARE(outcome->response.bytes, body);
    }

    void sendsHeaders()
    {
        const auto outcome = runTask(fetch(m_server.baseUrl() + "/agent", {}, {{"User-Agent", "IPTV App"}}));
        QVERIFY(outcome);
        QCOMPARE(outcome->response.text(), QStringLiteral("IPTV App"));
    }

    void limitCoversTheWholeRequest()
    {
        QElapsedTimer timer;
        timer.start();
        const auto outcome = runTask(fetch(m_server.baseUrl() + "/slow", {.whole = 200ms}));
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
