// The guide store on a budget, against local servers and a temporary cache folder: how many sources
// are read, the folder's quota, the keyed file names, and sources read side by side.

#include "core/clock.h"
#include "services/full_guide_service.h"
#include "services/m3u_service.h"

#include "gzipped.h"
#include "local_http_server.h"
#include "logged_run.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

// Being qint64, the factor makes products such as 512 * megabyte (536,870,912 bytes) 64-bit, the
// type in which file sizes and the quota are compared.
constexpr qint64 megabyte = qint64(1) << 20;
// 16,777,216 bytes. The file sizes in keepsTheFolderWithinItsQuota_data and the length of the gzip
// guide are chosen against this figure, so a change here means working them out again.
constexpr qint64 quota = 16 * megabyte;
constexpr int archiveDays = 0;

// The offset is literal text in the format, which is true because the time is built in UTC: 0
// seconds gives "19700101000000 +0000".
std::string xmltvTime(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString("yyyyMMddHHmmss +0000").toStdString();
}

// The programme lasts one hour from its start. Channel and description go into the XML unescaped,
// so callers must pass text without markup characters.
std::string programme(const std::string &channel, qint64 start, const std::string &description = "Notícias")
{
    return "<programme start=\"" + xmltvTime(start) + "\" stop=\"" + xmltvTime(start + 3600) + "\" channel=\""
        + channel + "\"><title>Jornal</title><desc>" + description + "</desc></programme>\n";
}

// A guide of one channel with a programme on air.
std::string channelGuide(const std::string &channel)
{
    // The programme began 1,800 seconds ago and lasts 3,600, so it stays on air for another half
    // hour, well beyond the length of a test. The id doubles as the display name.
    return "<?xml version=\"1.0\"?>\n<tv><channel id=\"" + channel + "\"><display-name>" + channel
        + "</display-name></channel>\n" + programme(channel, Clock::nowMs() / 1000 - 1800) + "</tv>\n";
}

// About 48 MB of valid guide (24,000 programmes of a channel, each with 2 KB of description) in a
// gzip file of a few hundred kilobytes: stored whole, three times the quota.
std::string gzipBomb(const std::string &channel)
{
    constexpr size_t programmes = 24000;
    const qint64 start = Clock::nowMs() / 1000 - 1800;
    const std::string description(2000, 'x');
    // Each part is made from its index: 0 opens the document and declares the channel, 1 to 24,000
    // are programmes, and 24,001 closes it. That is why the count is programmes + 2.
    return gzippedParts(programmes + 2, [&](size_t at) -> std::string {
        if (at == 0)
            return "<?xml version=\"1.0\"?>\n<tv><channel id=\"" + channel
                + "\"><display-name>Bomba</display-name></channel>\n";
        if (at == programmes + 1)
            return "</tv>\n";
        // The index starts at 1 here, so the first programme begins half an hour from now. The
        // rest follow back to back without overlap, 24,000 hours or 1,000 days of them.
        return programme(channel, start + qint64(at) * 3600, description);
    });
}

// The stored guides of a folder, by file name.
QStringList guideFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList({"*.guide"}, QDir::Files);
    names.sort();
    return names;
}

qint64 guideBytes(const QString &folder)
{
    qint64 total = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList({"*.guide"}, QDir::Files))
        total += file.size();
    return total;
}

// SHA-256 in hex gives 64 characters before the suffix, so a short text such as "a" also yields a
// name of the shape the cache takes for a stored guide.
QString hashedName(const QByteArray &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()) + ".guide";
}

// The name of a source's file before names were keyed.
QString unkeyedName(const QUrl &source)
{
    return hashedName(source.toEncoded());
}

// Makes a file of the given length without writing content, since the quota tests depend on size
// and age alone. The time is set after the resize, which would otherwise renew it.
void writeFile(const QString &path, qint64 bytes, int ageDays)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(bytes));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-ageDays), QFileDevice::FileModificationTime));
}

void age(const QString &path, int days)
{
    QFile file(path);
    // ReadWrite rather than WriteOnly, because WriteOnly alone would truncate the stored guide
    // whose age is being changed.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime));
}

} // namespace

// Every test gets an empty cache folder and a new server from init, so no stored guide or key
// carries over. Route handlers run on the server's threads while the test runs on the main one,
// hence the mutex and the atomics.
class TestGuideStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_cache;
    std::unique_ptr<LocalHttpServer> m_server;
    std::mutex m_requestsMutex;
    // Paths of the numbered guide requests in order of arrival, repeats included; the other routes
    // do not record theirs. Guarded by m_requestsMutex.
    QStringList m_requests;
    // Set by the handler once the endless guide has been asked for, which lets a test prove that
    // the slow source was really under way.
    std::atomic<bool> m_dripping{false};
    // Ends the endless guide; polled by the server's thread, set by the slow source test and by
    // cleanup.
    std::atomic<bool> m_stopDripping{false};
    // Built once in initTestCase and not changed afterwards, so handlers read it without a lock.
    std::string m_bomb;

    [[nodiscard]] FullGuideSettings settings() const
    {
        FullGuideSettings settings;
        settings.cacheFolder = m_cache->path();
        settings.cacheQuotaBytes = quota;
        return settings;
    }

    // The number in the path comes back in the guide: guideUrl(3) is answered with the single
    // channel "canal3".
    [[nodiscard]] QUrl guideUrl(int n) const
    {
        return QUrl(m_server->baseUrl() + QStringLiteral("/guia%1.xml").arg(n));
    }
    [[nodiscard]] QString folder() const { return m_cache->path(); }
    // A new object on each call, used to learn file names. They agree with those of a service
    // because the key is kept in the folder, not in the object.
    [[nodiscard]] GuideCache cache() const { return GuideCache(folder(), quota); }

    QStringList load(FullGuideService &service, const QList<QUrl> &sources)
    {
        // QVERIFY leaves its function with a plain return on failure, so it sits in a lambda that
        // returns nothing rather than directly in load, which returns the log lines.
        return logDuring([&] { QVERIFY(runTask(service.load(sources, archiveDays))); });
    }

    // Counts repeats too, so a result of 1 shows that the source was asked once and not again.
    [[nodiscard]] int requestsFor(const QString &path)
    {
        const std::lock_guard lock(m_requestsMutex);
        return int(m_requests.count(path));
    }

    // Registers the routes and must run before the server starts. Handlers read the base address
    // when a request comes, by which time the server is up.
    void serve()
    {
        httplib::Server &server = m_server->server();
        server.set_keep_alive_max_count(1);  // a kept connection would hold up the server's end
        server.Get(R"(/guia(\d+)\.xml)", [this](const httplib::Request &request, httplib::Response &response) {
            {
                // The lock ends with its block, so sources fetched side by side wait for one
                // another only while the path is noted, not while the guide is built.
                const std::lock_guard lock(m_requestsMutex);
                m_requests << QString::fromStdString(request.path);
            }
            response.set_content(channelGuide("canal" + std::string(request.matches[1])), "application/xml");
        });
        // Three addresses share one body. As the addresses differ, they count as three sources and
        // each claims its part of the quota.
        server.Get(R"(/bomba(\d)\.xml\.gz)", [this](const httplib::Request &, httplib::Response &response) {
            response.set_content(m_bomb, "application/gzip");
        });
        server.Get("/lista.m3u", [this](const httplib::Request &, httplib::Response &response) {
            const std::string base = m_server->baseUrl().toStdString();
            // Two addresses separated by a comma stand in url-tvg and a third in x-tvg-url, so
            // finding three sources takes both attributes and the split at the comma.
            const std::string playlist = "#EXTM3U url-tvg=\"" + base + "/bomba1.xml.gz," + base
                + "/bomba2.xml.gz\" x-tvg-url=\"" + base + "/bomba3.xml.gz\"\n#EXTINF:-1 tvg-id=\"bomba\",Bomba\n"
                + base + "/bomba.ts\n";
            response.set_content(playlist, "audio/x-mpegurl");
        });
        // A guide that never ends: a byte every second.
        server.Get("/gotejando.xml", [this](const httplib::Request &, httplib::Response &response) {
            m_dripping = true;
            response.set_chunked_content_provider("application/xml", [this](size_t offset, httplib::DataSink &sink) {
                // Waits up to a second in steps of 10 ms instead of sleeping through it, so a stop
                // is noticed almost at once.
                for (int waited = 0; waited < 100 && !m_stopDripping; ++waited)
                    std::this_thread::sleep_for(10ms);
                // The text has 26 characters, so the remainder runs from 0 to 25 and then starts
                // over: offset 26 sends "<" again, and the closing null is not sent.
                const char byte = "<?xml version=\"1.0\"?>\n<tv>"[offset % 26];
                // Returning false makes httplib abandon the response, which breaks the connection
                // off without a proper end.
                return !m_stopDripping && sink.write(&byte, 1);
            });
        });
    }

private Q_SLOTS:
    // Compressing 48 MB takes time, so it is done once for the whole program and not in init.
    void initTestCase() { m_bomb = gzipBomb("bomba"); }

    void init()
    {
        m_cache = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<LocalHttpServer>();
        // Routes first, then start: a request must not meet a server that lacks them.
        serve();
        m_server->start();
        m_requests.clear();
        m_stopDripping = false;
        m_dripping = false;
    }

    void cleanup()
    {
        // The flag comes before the reset, so a handler still sending the endless guide returns
        // and does not hold up the server's end.
        m_stopDripping = true;
        m_server.reset();
    }

    void readsTheFirstFiveSources_data()
    {
        QTest::addColumn<int>("distinct");
        QTest::addColumn<int>("repeats");  // of the first source, after the others
        // Empty when no line about skipped sources is expected at all.
        QTest::addColumn<QString>("skippedLine");
        QTest::newRow("seven sources")
            << 7 << 0 << "⚠️ Guia completo: 2 de 7 fontes ignoradas (no máximo 5 por provedor)";
        QTest::newRow("five and a repeat") << 5 << 1 << "";
        // Eight addresses, of which six are distinct. Repeats count neither as read nor as
        // skipped, so the line says 1 of 6 and not 3 of 8.
        QTest::newRow("six and two repeats")
            << 6 << 2 << "⚠️ Guia completo: 1 de 6 fontes ignoradas (no máximo 5 por provedor)";
    }

    void readsTheFirstFiveSources()
    {
        QFETCH(int, distinct);
        QFETCH(int, repeats);
        QFETCH(QString, skippedLine);
        QList<QUrl> sources;
        for (int n = 1; n <= distinct; ++n)
            sources << guideUrl(n);
        for (int n = 0; n < repeats; ++n)
            sources << guideUrl(1);
        FullGuideService service(settings());
        const QStringList lines = load(service, sources);
        QCOMPARE(lines.filter("📺 Guia completo carregado").size(), std::min(distinct, 5));
        // An empty expectation is compared with an empty list, so a stray line about skipped
        // sources fails the row without any.
        QCOMPARE(lines.filter("fontes ignoradas"), skippedLine.isEmpty() ? QStringList() : QStringList{skippedLine});
        // Source addresses can carry credentials, so the log must not show even the host.
        QVERIFY2(!lines.join('\n').contains("127.0.0.1"), qPrintable(lines.join('\n')));
        for (int n = 1; n <= distinct; ++n) {
            const QString path = QStringLiteral("/guia%1.xml").arg(n);
            // Source n serves channel "canal" + n, so the channels found tell which sources were
            // read: the first five in list order. The request count below shows that a repeated
            // first source is fetched once.
            QCOMPARE(bool(service.find(QStringLiteral("canal%1").arg(n), {})), n <= 5);
            QCOMPARE(requestsFor(path), n <= 5 ? 1 : 0);
        }
        QCOMPARE(guideFiles(folder()).size(), std::min(distinct, 5));
    }

    void keepsTheFolderWithinItsQuota_data()
    {
        // Files written before the load: "name:megabytes:days since written". A one-letter name
        // stands for a stored guide of a source the load does not name, "unkeyed" for the file of
        // a source of the load under the unkeyed naming of before.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("kept");
        // The four files hold 24 MB. The oldest, d, goes first and leaves 18, then b leaves 12,
        // which fits into 16 along with the two small guides of the load, so a and c stay.
        QTest::newRow("others go oldest first until the folder fits")
            << QStringList{"a:6:1", "b:6:3", "c:6:2", "d:6:4"} << QStringList{"a", "c"};
        // Both files take 2 MB together, so age alone decides: 29 days stay and 31 go.
        QTest::newRow("a month unused goes though the folder fits")
            << QStringList{"a:1:29", "b:1:31"} << QStringList{"a"};
        // The text file alone exceeds the quota and is 90 days old. If it counted, a would have to
        // go; if its age mattered, it would go itself.
        QTest::newRow("other files are neither counted nor removed")
            << QStringList{"notas.txt:20:90", "a:6:1"} << QStringList{"notas.txt", "a"};
        // 17 MB in all, one too many. The unkeyed file is the oldest and goes, though its source
        // is part of the load: only the keyed name protects a file.
        QTest::newRow("the unkeyed name of a source is named by no source")
            << QStringList{"unkeyed:6:5", "a:6:1", "b:5:2"} << QStringList{"a", "b"};
    }

    void keepsTheFolderWithinItsQuota()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, kept);
        const QUrl stored = guideUrl(1);
        const QUrl fetched = guideUrl(2);
        {
            FullGuideService first(settings());
            load(first, {stored});
        }
        age(cache().pathOf(stored), 90);  // its source is named: however old, it stays
        // Turns a name from the table into a file name: one letter becomes a hashed guide name,
        // "unkeyed" the unkeyed name of the stored source, and anything longer stays as written.
        const auto fileName = [&](const QString &name) {
            if (name == "unkeyed")
                return unkeyedName(stored);
            return name.size() == 1 ? hashedName(name.toLatin1()) : name;
        };
        for (const QString &file : before) {
            const QStringList parts = file.split(':');
            writeFile(folder() + '/' + fileName(parts[0]), parts[1].toLongLong() * megabyte, parts[2].toInt());
        }
        FullGuideService service(settings());
        const QStringList lines = load(service, {stored, fetched});
        // The filter is cut short on purpose: it matches both the line for a fetched guide and the
        // line for one taken from the cache, so each source must have given one.
        QVERIFY2(lines.filter("📺 Guia completo").size() == 2, qPrintable(lines.join('\n')));
        QStringList expected{QFileInfo(cache().pathOf(stored)).fileName(),
                             QFileInfo(cache().pathOf(fetched)).fileName()};
        for (const QString &name : kept)
            expected << fileName(name);
        expected.sort();
        QStringList files = QDir(folder()).entryList(QDir::Files);
        // The key file lives in the same folder and is there in every row, so it is taken out
        // before the comparison.
        files.removeAll(GuideNames::keyFileName());
        files.sort();
        QCOMPARE(files, expected);
        QVERIFY(guideBytes(folder()) <= quota);
    }

    void gzipBombsInTheUrlTvgStayWithinTheQuota()
    {
        M3UService playlist(m_server->baseUrl() + "/lista.m3u");
        const std::optional<QList<QUrl>> sources = runTask(playlist.getGuideSources());
        QVERIFY(sources);
        QCOMPARE(sources->size(), 3);
        FullGuideService service(settings());
        const QStringList lines = load(service, *sources);
        // All three must be reported as loaded even though none fits into its share of the folder
        // whole.
        QVERIFY2(lines.filter("📺 Guia completo carregado").size() == 3, qPrintable(lines.join('\n')));
        QVERIFY2(guideBytes(folder()) <= quota, qPrintable(QString::number(guideBytes(folder()))));
        // Whatever could not be stored is still shown.
        QVERIFY(service.find("bomba", {}));
        // Each of the three sources may fill a third of the quota, 5,592,405 bytes, so that even
        // three full files together stay within 16,777,216.
        for (const QFileInfo &file : QDir(folder()).entryInfoList({"*.guide"}, QDir::Files))
            QVERIFY(file.size() <= quota / 3);
    }

    void namesAreKeyedPerInstall()
    {
        // Nothing is fetched from this address; the test asks for file names alone. It carries a
        // login because a plain hash of such an address could be matched by hashing guesses.
        const QUrl source("http://127.0.0.1:1/xmltv.php?username=demo&password=demo123");
        QTemporaryDir otherInstall;
        const QString name = QFileInfo(cache().pathOf(source)).fileName();
        QVERIFY(GuideNames::isGuideFile(name));
        QVERIFY(name != unkeyedName(source));
        QVERIFY(name != QFileInfo(GuideCache(otherInstall.path(), quota).pathOf(source)).fileName());
        // The key stays with the folder: a new cache (a new run) names the source alike.
        QCOMPARE(QFileInfo(GuideCache(folder(), quota).pathOf(source)).fileName(), name);
        QFile key(folder() + '/' + GuideNames::keyFileName());
        QCOMPARE(key.size(), GuideNames::keyBytes);
        // Clears the read and write bits of the owner, which Qt reports under both User and Owner,
        // and demands that nothing is left: no access for group or others and no execute bit.
        QCOMPARE(key.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                 QFile::Permissions());
    }

    void storedGuideIsFoundUnderItsKeyedName()
    {
        const QUrl source = guideUrl(1);
        {
            FullGuideService first(settings());
            load(first, {source});
        }
        QCOMPARE(guideFiles(folder()), QStringList{QFileInfo(cache().pathOf(source)).fileName()});
        FullGuideService second(settings());
        const QStringList lines = load(second, {source});
        QVERIFY2(lines.filter("📺 Guia completo do cache").size() == 1, qPrintable(lines.join('\n')));
        // Still 1 after two loads by two services, so the second one read the file and did not ask
        // the server.
        QCOMPARE(requestsFor("/guia1.xml"), 1);
    }

    void slowSourceDoesNotHoldUpTheNext()
    {
        FullGuideService service(settings());
        const QUrl dripping(m_server->baseUrl() + "/gotejando.xml");
        // The task starts at once and is kept, not awaited, so the test can look at the service
        // halfway. The waits below run the event loop that moves it on.
        QCoro::Task<void> loading = service.load({dripping, guideUrl(1)}, archiveDays);
        QTRY_VERIFY_WITH_TIMEOUT(service.find("canal1", {}), 20000);
        // Without this check the test would also pass if the slow source had not been asked yet.
        QVERIFY(m_dripping);
        QVERIFY(!loading.isReady());
        // The server gives up on the slow source, so the load ends before the service goes.
        m_stopDripping = true;
        QTRY_VERIFY_WITH_TIMEOUT(loading.isReady(), 20000);
    }

    void quotaComesFromTheSettings_data()
    {
        QTest::addColumn<QVariant>("megabytes");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("unset") << QVariant() << 512 * megabyte;
        QTest::newRow("set") << QVariant(100) << 100 * megabyte;
        QTest::newRow("below the minimum") << QVariant(3) << GuideFolderQuota::minimumBytes;
        QTest::newRow("negative") << QVariant(-5) << GuideFolderQuota::minimumBytes;
        // Text that is no number falls back to the default of 512 MB, not to zero and from there
        // to the minimum.
        QTest::newRow("not a number") << QVariant("muito") << 512 * megabyte;
    }

    void quotaComesFromTheSettings()
    {
        QFETCH(QVariant, megabytes);
        QFETCH(qint64, expected);
        QSettings settings;
        // An invalid QVariant stands for a missing key, which is different from a stored value of
        // zero.
        if (megabytes.isValid())
            settings.setValue("guides/cacheMegabytes", megabytes);
        else
            settings.remove("guides/cacheMegabytes");
        // With a single source the share is the whole quota, so shareOf(1) shows the configured
        // figure after its minimum has been applied.
        QCOMPARE(GuideFolderQuota(folder(), GuideFolderQuota::configuredBytes()).shareOf(1), expected);
        settings.remove("guides/cacheMegabytes");
    }
};

QTEST_MAIN(TestGuideStore)
#include "tst_guide_store.moc"
