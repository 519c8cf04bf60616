// The full programme guide against the demo provider over loopback: every source form, channel
// matching, the disk cache and its conditional refresh, broken guides and failed refreshes.

#include "core/clock.h"
#include "services/full_guide_service.h"

#include "demo_provider.h"
#include "logged_run.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

constexpr int archiveDays = 3;

// The demo guide's programme on air at an instant: half-hour slots, every fifth one folded into the
// hour-long one before it.
QString demoTitleAt(qint64 seconds, const QString &channelName)
{
    qint64 slot = seconds / 1800;
    if (slot % 5 == 4)
        --slot;
    return QStringLiteral("Programa %1 do %2").arg(slot).arg(channelName);
}

QString onAirTitle(const FullGuideService &service, const QString &id, const QString &name = {})
{
    const FullGuideService::Found found = service.find(id, name);
    if (!found)
        return {};
    const std::int64_t now = Clock::nowMs() / 1000;
    for (const FullGuide::Programme &programme : found.guide->programmesOf(found.channel)) {
        if (programme.start <= now && now < programme.stop)
            return found.guide->programme(programme).title;
    }
    return {};
}

} // namespace

class TestFullGuide : public QObject
{
    Q_OBJECT
    DemoProvider m_provider;
    std::unique_ptr<QTemporaryDir> m_cache;

    [[nodiscard]] QUrl xtreamGuide(const DemoProvider &provider) const
    {
        return QUrl(provider.baseUrl() + "/xmltv.php?username=demo&password=demo123");
    }

    [[nodiscard]] FullGuideSettings settings() const
    {
        FullGuideSettings settings;
        settings.cacheFolder = m_cache->path();
        return settings;
    }

    QStringList load(FullGuideService &service, const QUrl &source)
    {
        return logDuring([&] { QVERIFY(runTask(service.load({source}, archiveDays))); });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_provider.start()); }
    void init()
    {
        m_cache = std::make_unique<QTemporaryDir>();
        m_provider.clearRequestLog();
    }

    void cleanup() { Clock::setSource({}); }

    void readsEverySourceForm_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("player API, gzip as content encoding") << "/xmltv.php?username=demo&password=demo123";
        QTest::newRow("plain file") << "/guide.xml";
        QTest::newRow("gzip file") << "/guide.xml.gz";
    }

    void readsEverySourceForm()
    {
        QFETCH(QString, path);
        FullGuideService service(settings());
        const QStringList lines = load(service, QUrl(m_provider.baseUrl() + path));
        QVERIFY2(lines.filter("📺 Guia completo carregado").size() == 1, qPrintable(lines.join('\n')));
        const qint64 now = Clock::nowMs() / 1000;
        // Matched by guide id; channel 5's times are written at -0300 and must land on the same slots.
        QCOMPARE(onAirTitle(service, "canal3.br"), demoTitleAt(now, "Canal 3"));
        QCOMPARE(onAirTitle(service, "CANAL5.BR"), demoTitleAt(now, "Canal 5"));
        // Channel 7 has no guide id of its own in the catalogue: it is found by its name.
        QCOMPARE(onAirTitle(service, "", "world news live"), demoTitleAt(now, "Canal 7"));
        QVERIFY(!service.find("canal999.br", "Canal Que Não Existe"));
        // Nothing of the address, which holds the credentials, reaches the log.
        QVERIFY(!lines.join('\n').contains("demo123"));
    }

    void secondRunReadsTheCache()
    {
        const QUrl source = xtreamGuide(m_provider);
        {
            FullGuideService first(settings());
            load(first, source);
        }
        QCOMPARE(m_provider.countRequests("/xmltv.php"), 1);
        FullGuideService second(settings());
        const QStringList lines = load(second, source);
        QVERIFY2(lines.filter("📺 Guia completo do cache").size() == 1, qPrintable(lines.join('\n')));
        QCOMPARE(m_provider.countRequests("/xmltv.php"), 1);
        QCOMPARE(onAirTitle(second, "canal3.br"), demoTitleAt(Clock::nowMs() / 1000, "Canal 3"));
    }

    void staleCacheIsConfirmedByAConditionalRequest()
    {
        const QUrl source(m_provider.baseUrl() + "/guide.xml.gz");
        {
            FullGuideService first(settings());
            load(first, source);
        }
        const QDateTime later = QDateTime::currentDateTime().addSecs(13 * 3600);
        Clock::setSource([later] { return later; });
        FullGuideService second(settings());
        const QStringList lines = load(second, source);
        QCOMPARE(m_provider.countRequests("/guide.xml.gz"), 2);
        // The provider's guide did not change: its ETag answers 304 and the stored guide stays.
        QVERIFY2(lines.contains("📺 Guia completo sem mudanças"), qPrintable(lines.join('\n')));
        QVERIFY(second.find("canal3.br", {}));
        // Confirmed now, so a third run within the day asks nothing.
        FullGuideService third(settings());
        load(third, source);
        QCOMPARE(m_provider.countRequests("/guide.xml.gz"), 2);
    }

    void brokenGuideKeepsWhatItReads()
    {
        DemoProvider broken;
        QVERIFY(broken.start({"--malformed-guide"}));
        FullGuideService service(settings());
        const QStringList lines = load(service, xtreamGuide(broken));
        const QStringList loaded = lines.filter("📺 Guia completo carregado");
        QCOMPARE(loaded.size(), 1);
        // Bad date, stop before start, the unclosed start tag, the never-closed programme: skipped.
        QVERIFY2(!loaded.first().contains("(0 ilegíveis)"), qPrintable(loaded.first()));
        const FullGuideService::Found found = service.find("canal31.br", {});
        QVERIFY(found);
        bool cdataTitle = false;
        for (const FullGuide::Programme &programme : found.guide->programmesOf(found.channel))
            cdataTitle |= found.guide->programme(programme).title == "Filme <Especial>";
        QVERIFY(cdataTitle);
        QCOMPARE(onAirTitle(service, "canal3.br"), demoTitleAt(Clock::nowMs() / 1000, "Canal 3"));
    }

    void failedRefreshKeepsTheStoredGuide()
    {
        auto provider = std::make_unique<DemoProvider>();
        QVERIFY(provider->start());
        const QUrl source = xtreamGuide(*provider);
        {
            FullGuideService first(settings());
            load(first, source);
        }
        provider.reset();  // the server is gone
        const QDateTime later = QDateTime::currentDateTime().addSecs(13 * 3600);
        Clock::setSource([later] { return later; });
        FullGuideService second(settings());
        const QStringList lines = load(second, source);
        QVERIFY2(lines.filter("❌ Erro no guia completo").size() == 1, qPrintable(lines.join('\n')));
        QVERIFY(second.find("canal3.br", {}));
    }

    void refusesAddressesOtherThanHttp()
    {
        FullGuideService service(settings());
        const QStringList lines = load(service, QUrl("file:///etc/hostname"));
        QCOMPARE(lines, QStringList{"❌ Erro no guia completo: Endereço de guia recusado (file)"});
        QVERIFY(service.isEmpty());
    }
};

QTEST_MAIN(TestFullGuide)
#include "tst_full_guide.moc"
