// A guide download against local servers: what is kept stays within the stored-size cap, counted on
// the stored form, and the download ends there; the download is held back while the reading thread
// is behind; a source that drips a byte at a time ends at the deadline.

#include "core/failure.h"
#include "services/full_guide_fetch.h"

#include "hostile_http_server.h"
#include "local_http_server.h"
#include "logged_run.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;
using namespace velmora;

namespace {

// 2024-05-01 20:00:00 UTC
constexpr std::int64_t mayFirst20h = 1714593600;

constexpr int describedProgrammes = 100;
constexpr int descriptionAccents = 1500;

std::string xmltvTimeOf(std::int64_t seconds)
{
    const std::chrono::sys_seconds at{std::chrono::seconds(seconds)};
    const auto day = std::chrono::floor<std::chrono::days>(at);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{at - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u%02d%02d%02d +0000", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

// The programme `index` of channel "a": a minute long, titled `title` and the index.
std::string programmeElement(int index, std::string title, const std::string &description)
{
    title += std::to_string(index);
    const std::int64_t start = mayFirst20h + std::int64_t(index) * 60;
    return "<programme start=\"" + xmltvTimeOf(start) + "\" stop=\"" + xmltvTimeOf(start + 60) +
           "\" channel=\"a\"><title>" + title + "</title>" +
           (description.empty() ? "" : "<desc>" + description + "</desc>") + "</programme>\n";
}

std::string guideStart(const char *encoding)
{
    return std::string("<?xml version=\"1.0\" encoding=\"") + encoding +
           "\"?>\n<tv><channel id=\"a\"><display-name>A</display-name></channel>\n";
}

// Programmes whose descriptions are all "é", one byte each in Latin-1 and two in UTF-8.
std::string describedGuide(bool latin1)
{
    std::string description;
    for (int i = 0; i < descriptionAccents; ++i)
        description += latin1 ? "\xE9" : "é";
    std::string document = guideStart(latin1 ? "ISO-8859-1" : "UTF-8");
    for (int i = 0; i < describedProgrammes; ++i)
        document += programmeElement(i, "P", description);
    return document + "</tv>\n";
}

// A plain guide of short programmes, about `bytes` long.
std::string largeGuide(size_t bytes)
{
    std::string document = guideStart("UTF-8");
    for (int i = 0; document.size() < bytes; ++i)
        document += programmeElement(i, "Programa ", {});
    return document + "</tv>\n";
}

qsizetype programmesIn(const std::string &document)
{
    qsizetype count = 0;
    for (size_t at = document.find("<programme"); at != std::string::npos;
         at = document.find("<programme", at + 1))
        ++count;
    return count;
}

struct Outcome
{
    FetchedGuide fetched;
    QString failure;
};

QCoro::Task<Outcome> fetchOutcome(QUrl source, GuideLimits limits, GuidePieceHook beforeEachPiece = {})
{
    Outcome outcome;
    try {
        outcome.fetched =
            co_await fetchFullGuide(source, 0, std::nullopt, limits, std::move(beforeEachPiece));
    } catch (const std::exception &error) {
        outcome.failure = failureText(error);
    }
    co_return outcome;
}

} // namespace

class TestGuideFetch : public QObject
{
    Q_OBJECT
    LocalHttpServer m_server;
    std::string m_described; // the document /described.xml answers with
    std::string m_large = largeGuide(size_t(48) << 20);
    std::atomic<size_t> m_largeSent{0};

    [[nodiscard]] QUrl url(const char *path) const { return QUrl(m_server.baseUrl() + path); }

    LoggedRun<Outcome> fetch(const QUrl &source, GuideLimits limits, GuidePieceHook beforeEachPiece = {})
    {
        return runLogged([&] { return fetchOutcome(source, limits, beforeEachPiece); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server.server().Get("/described.xml",
                              [this](const httplib::Request &, httplib::Response &response) {
                                  response.set_content(m_described, "application/xml");
                              });
        // Written in pieces as fast as the client takes them, counting what went out.
        m_server.server().Get("/large.xml", [this](const httplib::Request &, httplib::Response &response) {
            m_largeSent = 0;
            response.set_content_provider(m_large.size(), "application/xml",
                                          [this](size_t offset, size_t length, httplib::DataSink &sink) {
                                              const size_t piece = std::min<size_t>(length, 64 * 1024);
                                              m_largeSent += piece;
                                              return sink.write(m_large.data() + offset, piece);
                                          });
        });
        // One request a connection: a connection kept open would hold the server's end for seconds.
        m_server.server().set_keep_alive_max_count(1);
        m_server.start();
    }

    // The cap counts what is stored: a Latin-1 guide read well under it can pass it once its texts
    // are UTF-8. A guide over it keeps its programmes up to the cap, in order, and stays readable.
    void keepsNoMoreThanTheStoredCap_data()
    {
        QTest::addColumn<bool>("latin1");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("cut");
        QTest::newRow("utf-8, over the cap") << false << qint64(200000) << true;
        QTest::newRow("latin-1, read under the cap, stored over it") << true << qint64(200000) << true;
        QTest::newRow("latin-1, within the cap") << true << qint64(400000) << false;
    }

    void keepsNoMoreThanTheStoredCap()
    {
        QFETCH(bool, latin1);
        QFETCH(qint64, cap);
        QFETCH(bool, cut);
        m_described = describedGuide(latin1);
        if (latin1 && cut)
            QVERIFY(m_described.size() < size_t(cap));
        GuideLimits limits;
        limits.maxStoredBytes = std::uint64_t(cap);
        const auto run = fetch(url("/described.xml"), limits);
        QCOMPARE(run.result.failure, QString());
        const FullGuide &guide = *run.result.fetched.entry.guide;
        const QStringList cutLines = run.lines.filter(QStringLiteral("⚠️ Guia completo cortado"));
        const size_t programmeBytes = sizeof(FullGuide::Programme) + 2 * descriptionAccents + 3;
        QVERIFY(guide.storageBytes() <= size_t(cap));
        if (!cut) {
            QCOMPARE(guide.programmeCount(), describedProgrammes);
            QCOMPARE(cutLines, QStringList());
            return;
        }
        // Cut where the next programme would have passed the cap.
        QVERIFY(guide.storageBytes() + programmeBytes > size_t(cap));
        QVERIFY(guide.programmeCount() > 0);
        // Counted as far as the reading went before the download ended.
        QVERIFY(run.result.fetched.notKept > 0);
        QVERIFY(run.result.fetched.notKept <= describedProgrammes - guide.programmeCount());
        QCOMPARE(cutLines,
                 QStringList{QStringLiteral("⚠️ Guia completo cortado no limite de %1 bytes guardados: "
                                            "%2 programas ficaram de fora")
                                 .arg(cap)
                                 .arg(run.result.fetched.notKept)});
        // What was kept is whole, and survives the stored form the disk cache writes.
        const FullGuide copy = FullGuide::fromParts(guide.channels(), guide.programmes(), guide.texts());
        const auto programmes = copy.programmesOf(copy.findChannel("a", {}));
        for (size_t i = 0; i < programmes.size(); ++i) {
            const GuideProgramme shown = copy.programme(programmes[i]);
            QCOMPARE(shown.title, QStringLiteral("P%1").arg(i));
            QCOMPARE(shown.description, QString(descriptionAccents, QChar(0xE9)));
        }
    }

    // Nothing more would be kept: the rest is not downloaded.
    void aFullGuideEndsItsDownload()
    {
        GuideLimits limits;
        limits.maxStoredBytes = 64 * 1024;
        const auto run = fetch(url("/large.xml"), limits);
        QCOMPARE(run.result.failure, QString());
        QVERIFY(run.result.fetched.entry.guide->programmeCount() > 0);
        QVERIFY(run.result.fetched.entry.guide->storageBytes() <= limits.maxStoredBytes);
        QVERIFY2(m_largeSent < m_large.size() / 2, qPrintable(QString::number(m_largeSent)));
    }

    // A reader slower than the network: the download waits for it rather than queueing the guide.
    void theDownloadWaitsForTheReader()
    {
        GuideLimits limits;
        limits.maxQueuedBytes = size_t(1) << 20;
        const GuidePieceHook slowReader = [] { std::this_thread::sleep_for(1ms); };
        const auto run = fetch(url("/large.xml"), limits, slowReader);
        QCOMPARE(run.result.failure, QString());
        QCOMPARE(run.result.fetched.entry.guide->programmeCount(), programmesIn(m_large));
        const size_t mostQueued = run.result.fetched.mostQueued;
        QVERIFY(mostQueued > 0);
        QVERIFY2(mostQueued <= limits.maxQueuedBytes, qPrintable(QString::number(mostQueued)));
    }

    void aDrippingSourceEndsAtTheDeadline()
    {
        HostileHttpServer hostile;
        GuideLimits limits;
        limits.http.whole = 300ms;
        limits.http.inactivity = 600s;
        const auto run = fetch(QUrl(hostile.url("dripping", "/guide.xml")), limits);
        QCOMPARE(run.result.failure, QStringLiteral("Tempo limite de 0.3 s excedido"));
    }

    // A few minutes for the whole download, a cap of half a gigabyte on what is kept, a few
    // megabytes waiting for the reader.
    void defaults()
    {
        QCOMPARE(GuideLimits().http.whole, std::chrono::milliseconds(5min));
        QCOMPARE(GuideLimits().maxStoredBytes, std::uint64_t(512) << 20);
        QCOMPARE(GuideLimits().maxQueuedBytes, size_t(4) << 20);
    }
};

QTEST_GUILESS_MAIN(TestGuideFetch)
#include "tst_guide_fetch.moc"
