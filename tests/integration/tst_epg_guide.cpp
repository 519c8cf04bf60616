// The programme guide against the demo provider over real loopback HTTP: which guides are asked
// for, in which order and with which pauses, the one-hour cache, and that nothing happens once the
// screen is gone. Every guide answer is delayed so that overlapping requests would show in the
// request log; the pauses are shortened and the clock is shifted instead of waiting an hour.
#include "core/clock.h"
#include "core/console_log.h"
#include "screens/player/guide/epg_guide.h"
#include "services/guide_cache.h"
#include "services/m3u_service.h"
#include "services/xtream_service.h"

#include "async_test.h"
#include "demo_provider.h"
#include "epg_test_host.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using namespace velmora;

namespace {

constexpr int answerDelayMs = 100;
constexpr int batchPauseMs = 600;
constexpr int categorySpacingMs = 150;

GuideTimings shortTimings()
{
    GuideTimings timings;
    timings.batchPause = std::chrono::milliseconds(batchPauseMs);
    timings.categorySpacing = std::chrono::milliseconds(categorySpacingMs);
    timings.autoUpdateInterval = 50ms;
    return timings;
}

// Console lines with the time they were written.
class LineRecorder
{
public:
    LineRecorder()
    {
        m_connection = QObject::connect(&ConsoleLog::instance(), &ConsoleLog::lineWritten,
                                        [this](const QString &line) {
                                            m_lines.append({QDateTime::currentMSecsSinceEpoch(), line});
                                        });
    }
    ~LineRecorder() { QObject::disconnect(m_connection); }

    [[nodiscard]] QStringList lines() const
    {
        QStringList texts;
        for (const auto &line : m_lines)
            texts << line.second;
        return texts;
    }
    [[nodiscard]] qint64 timeOf(const QString &line) const
    {
        for (const auto &entry : m_lines)
            if (entry.second == line)
                return entry.first;
        return -1;
    }
    [[nodiscard]] bool has(const QString &line) const { return timeOf(line) >= 0; }

private:
    QMetaObject::Connection m_connection;
    QList<QPair<qint64, QString>> m_lines;
};

Channel channelWithId(const QList<Channel> &channels, int id)
{
    for (const Channel &channel : channels)
        if (channel.id == QString::number(id))
            return channel;
    return {};
}

// The demo guide's title on air now: half-hour slots, every fifth one folded into the one before.
QString demoTitleNow(const QString &channelName)
{
    qint64 slot = QDateTime::currentSecsSinceEpoch() / 1800;
    if (slot % 5 == 4)
        --slot;
    return QStringLiteral("Programa %1 do %2").arg(slot).arg(channelName);
}

Channel channelWithGuideId(const QList<Channel> &channels, const QString &guideId)
{
    for (const Channel &channel : channels)
        if (channel.guideId == guideId)
            return channel;
    return {};
}

QStringList idsOf(const QList<Channel> &channels)
{
    QStringList ids;
    for (const Channel &channel : channels)
        ids << channel.id;
    return ids;
}

} // namespace

class TestEpgGuide : public QObject
{
    Q_OBJECT
    DemoProvider m_provider;
    QList<Channel> m_channels;
    qint64 m_clockShiftSeconds{0};

    std::unique_ptr<EpgTestHost> xtreamHost() const { return EpgTestHost::overXtream(m_provider, m_channels); }

    // The guide requests seen so far: their arrival times and stream ids, in order.
    QList<QPair<qint64, QString>> guideRequests() const
    {
        static const QRegularExpression streamId(QStringLiteral("stream_id=(\\S+)"));
        QList<QPair<qint64, QString>> requests;
        for (const auto &[time, line] : m_provider.timedRequestLog())
            if (line.contains(QStringLiteral("action=get_short_epg")))
                requests.append({time, streamId.match(line).captured(1)});
        return requests;
    }
    QStringList guideRequestIds() const
    {
        QStringList ids;
        for (const auto &request : guideRequests())
            ids << request.second;
        return ids;
    }

    // Runs the load of all channels and waits until its background part has finished.
    void loadAllAndWait(EpgGuide &guide, const LineRecorder &recorder, int expectedBackground)
    {
        QVERIFY(runTask(guide._loadEpgForAllChannels()));
        const QString done = QStringLiteral("🎯 EPG carregado em background para %1 canais").arg(expectedBackground);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.has(done), 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_provider.start({"--delay-ms", QString::number(answerDelayMs), "--only-action", "get_short_epg"}));
        XtreamPlaylistService service(m_provider.baseUrl(), DemoProvider::username, DemoProvider::password);
        m_channels = runTask(service.getLiveStreams()).value_or(ChannelList()).toList();
        QVERIFY2(m_channels.size() >= 50, "the pacing checks need at least 50 channels");
        Clock::setSource([this] { return QDateTime::currentDateTime().addSecs(m_clockShiftSeconds); });
    }
    void cleanupTestCase() { Clock::setSource({}); }
    void init()
    {
        m_clockShiftSeconds = 0;
        m_provider.clearRequestLog();
    }

    void backgroundFetchIsSequentialPacedAndLimited()
    {
        auto host = xtreamHost();
        EpgGuide guide(*host, shortTimings());
        QSignalSpy repaints(&guide, &EpgGuide::changed);
        LineRecorder recorder;
        loadAllAndWait(guide, recorder, 20);

        const QString channelCount = QString::number(m_channels.size());
        QCOMPARE(recorder.lines().mid(0, 2),
                 (QStringList{"📡 Iniciando carregamento do EPG...",
                              "📡 Carregando EPG para " + channelCount + "/" + channelCount + " canais"}));
        // The first 20 channels in list order, nothing for the others.
        QCOMPARE(guideRequestIds(), idsOf(m_channels.mid(0, 20)));

        // Each request waits for the previous answer (so never less than the answer delay apart),
        // and a pause follows the 5th, 10th and 15th; the 20th is followed by its pause before the end.
        const auto requests = guideRequests();
        for (int i = 1; i < requests.size(); ++i) {
            const qint64 gap = requests[i].first - requests[i - 1].first;
            const bool afterBatch = i % 5 == 0;
            // Lines are stamped when the test reads them, not when the provider got the request, so
            // allow for that jitter: overlapping requests would show gaps near zero.
            QVERIFY2(gap >= answerDelayMs / 2, qPrintable(QString("gap %1 before request %2").arg(gap).arg(i + 1)));
            if (afterBatch)
                QVERIFY2(gap >= batchPauseMs, qPrintable(QString("batch gap %1").arg(gap)));
            else
                QVERIFY2(gap < answerDelayMs + batchPauseMs, qPrintable(QString("gap %1 within a batch").arg(gap)));
        }
        const qint64 end = recorder.timeOf("🎯 EPG carregado em background para 20 canais");
        // The request log is stamped when the test reads it, which may be as late as the answer.
        QVERIFY(end - requests.last().first >= batchPauseMs - answerDelayMs);

        // Guides without real titles or without programmes are neither shown nor cached.
        const QString untitled = QString::number(DemoProvider::untitledGuideChannel);
        const QString empty = QString::number(DemoProvider::noGuideChannel);
        QCOMPARE(guide.epgCache().size(), 18);
        QVERIFY(!guide.epgCache().contains(untitled) && !guide.epgCache().contains(empty));
        QVERIFY(!guide.programsByChannel().contains(untitled));
        QCOMPARE(guide.programsByChannel().keys().size(), 18);
        QVERIFY(recorder.lines().contains("📡 Carregando EPG para: " + m_channels.first().name));
        QTRY_VERIFY(!repaints.isEmpty());
    }

    void reloadWithinTheHourUsesTheCache()
    {
        auto host = xtreamHost();
        EpgGuide guide(*host, shortTimings());
        {
            LineRecorder recorder;
            loadAllAndWait(guide, recorder, 20);
        }
        const QStringList cached = guide.epgCache().keys();
        m_provider.clearRequestLog();
        m_clockShiftSeconds = 3500;

        LineRecorder recorder;
        loadAllAndWait(guide, recorder, 20);
        const int toFetch = int(m_channels.size() - cached.size());
        QVERIFY(recorder.lines().contains(
            QStringLiteral("📡 Carregando EPG para %1/%2 canais").arg(toFetch).arg(m_channels.size())));
        const QStringList asked = guideRequestIds();
        QCOMPARE(asked.size(), 20);
        for (const QString &id : cached)
            QVERIFY2(!asked.contains(id), qPrintable("cached channel asked again: " + id));
        QCOMPARE(asked.mid(0, 2),
                 (QStringList{QString::number(DemoProvider::noGuideChannel),
                              QString::number(DemoProvider::untitledGuideChannel)}));
        // Cached guides were shown, and their programme on air worked out, at once.
        for (const QString &id : cached)
            QVERIFY(guide.currentProgramByChannel().contains(id));
    }

    void playingChannelIsFetchedFirst()
    {
        auto host = xtreamHost();
        const Channel playing = m_channels.at(29);
        host->play(playing);
        EpgGuide guide(*host, shortTimings());
        LineRecorder recorder;
        loadAllAndWait(guide, recorder, 20);

        const QStringList asked = guideRequestIds();
        QCOMPARE(asked.size(), 21);
        QCOMPARE(asked.first(), playing.id);
        QCOMPARE(asked.mid(1), idsOf(m_channels.mid(0, 20)));
        // The playing channel's programme on air is worked out and announced.
        const auto onAir = guide.currentProgramByChannel().value(playing.id);
        QVERIFY(onAir.has_value());
        QVERIFY(recorder.lines().contains("   🎯 Agora: " + onAir->title));
    }

    void m3uProviderAsksForNoGuide()
    {
        EpgTestHost host;
        auto service = std::make_unique<M3UService>(m_provider.baseUrl() + "/playlist.m3u");
        host.channels = runTask(service->getLiveStreams()).value_or(ChannelList()).toList();
        QVERIFY(!host.channels.isEmpty());
        host.service = std::move(service);
        host.contentType = ContentType::Live;
        host.contentId = host.channels.first().id;
        // The log arrives asynchronously: wait for the playlist download's line before clearing it.
        QTRY_VERIFY(m_provider.countRequests(QStringLiteral("playlist.m3u")) > 0);
        m_provider.clearRequestLog();

        EpgGuide guide(host, shortTimings());
        LineRecorder recorder;
        QVERIFY(runTask(guide._loadEpgForAllChannels()));
        QTest::qWait(3 * batchPauseMs);
        QCOMPARE(m_provider.requestLog(), QStringList{});
        QCOMPARE(recorder.lines(), QStringList{});
        QVERIFY(guide.programsByChannel().isEmpty());
        QVERIFY(!guide.hasGuide(host.contentId));
    }

    // The full guide stands in where the short guide has nothing: every channel of an M3U provider.
    void fullGuideShowsM3UChannels()
    {
        QDir(GuideCache::defaultFolder()).removeRecursively();
        EpgTestHost host;
        auto service = std::make_unique<M3UService>(m_provider.baseUrl() + "/playlist.m3u");
        host.channels = runTask(service->getLiveStreams()).value_or(ChannelList()).toList();
        host.service = std::move(service);
        const Channel third = channelWithGuideId(host.channels, "canal3.br");
        QVERIFY(!third.id.isEmpty());
        EpgGuide guide(host, shortTimings());
        QVERIFY(!guide.hasGuide(third.id));
        QSignalSpy repainted(guide.channel(third.id), &ChannelGuide::changed);

        guide.loadFullGuide();
        QTRY_VERIFY_WITH_TIMEOUT(guide.hasGuide(third.id), 20000);
        QTRY_VERIFY(repainted.count() > 0);
        QCOMPARE(guide.currentProgramView(third.id).value("title").toString(), demoTitleNow("Canal 3"));
        QCOMPARE(guide.programsView(third.id).first().toMap().value("isOnAir").toBool(), true);
        QVERIFY(guide.programsView(third.id).size() > 10);
        QVERIFY(!guide.nextProgramView(third.id).isEmpty());
        // The playlist's guide was fetched once; the short guide asked for nothing.
        QCOMPARE(m_provider.countRequests("/guide.xml.gz"), 1);
        QCOMPARE(guideRequests().size(), 0);
        QVERIFY(guide.programsByChannel().isEmpty());
    }

    // Xtream channels past the twenty the short guide fetches read the full guide; the others keep
    // their short guide.
    void fullGuideShowsXtreamChannelsWithoutAShortGuide()
    {
        QDir(GuideCache::defaultFolder()).removeRecursively();
        auto host = xtreamHost();
        EpgGuide guide(*host, shortTimings());
        LineRecorder recorder;
        loadAllAndWait(guide, recorder, 20);
        const Channel fortieth = channelWithId(m_channels, 40);
        const Channel first = channelWithId(m_channels, 1);
        QVERIFY(!guide.hasGuide(fortieth.id));
        const QString shortTitle = guide.currentProgramView(first.id).value("title").toString();
        QVERIFY(!shortTitle.isEmpty());

        guide.loadFullGuide();
        QTRY_VERIFY_WITH_TIMEOUT(guide.hasGuide(fortieth.id), 20000);
        QCOMPARE(guide.currentProgramView(fortieth.id).value("title").toString(), demoTitleNow("Canal 40"));
        QCOMPARE(guide.currentProgramView(first.id).value("title").toString(), shortTitle);
        QCOMPARE(m_provider.countRequests("/xmltv.php"), 1);
    }

    void oneRequestPerChannelAtATime()
    {
        auto host = xtreamHost();
        EpgGuide guide(*host, shortTimings());
        const Channel channel = m_channels.first();
        auto first = guide._loadEpgForChannel(channel);
        QVERIFY(guide.isEpgRequestInFlight(channel.id));
        QVERIFY(runTask(guide._loadEpgForChannel(channel)));
        QVERIFY(runTask(std::move(first)));
        QCOMPARE(guideRequestIds(), QStringList{channel.id});
        QVERIFY(!guide.isEpgRequestInFlight(channel.id));
        QVERIFY(guide.epgCache().contains(channel.id));
    }

    void placeholderTitlesAreShownOnlyByTheCategoryLoader()
    {
        auto host = xtreamHost();
        EpgGuide guide(*host, shortTimings());
        const Channel untitled = channelWithId(m_channels, DemoProvider::untitledGuideChannel);

        QVERIFY(runTask(guide._loadEpgForChannel(untitled)));
        QCOMPARE(guideRequestIds().size(), 1);
        QVERIFY(!guide.programsByChannel().contains(untitled.id));
        QVERIFY(!guide.epgCache().contains(untitled.id));

        QVERIFY(runTask(guide._loadEpgForChannels({untitled})));
        QCOMPARE(guideRequestIds().size(), 2);
        const QList<EpgProgram> shown = guide.programsByChannel().value(untitled.id);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first().title, QStringLiteral("Programa sem título"));
        QVERIFY(!guide.epgCache().contains(untitled.id));
    }

    void cacheAge_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("fresh");
        QTest::newRow("3500 s old: used, kept") << 3500 << true;
        QTest::newRow("3700 s old: asked again, cleaned") << 3700 << false;
    }
    void cacheAge()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, fresh);
        auto host = xtreamHost();
        EpgGuide guide(*host, shortTimings());
        const Channel channel = m_channels.first();
        QVERIFY(runTask(guide._loadEpgForChannel(channel)));
        QCOMPARE(guideRequestIds().size(), 1);

        m_clockShiftSeconds = ageSeconds;
        // A stale guide stays shown until the cleaning runs.
        QVERIFY(guide.programsByChannel().contains(channel.id));
        LineRecorder recorder;
        guide._cleanOldEpgCache();
        QCOMPARE(guide.epgCache().contains(channel.id), fresh);
        QCOMPARE(guide.epgCacheTimes().contains(channel.id), fresh);
        QCOMPARE(guide.programsByChannel().contains(channel.id), fresh);
        QCOMPARE(recorder.lines(),
                 fresh ? QStringList{} : QStringList{"🧹 Cache EPG limpo para canal: " + channel.id});

        QVERIFY(runTask(guide._loadEpgForChannel(channel)));
        QCOMPARE(guideRequestIds().size(), fresh ? 1 : 2);
        QVERIFY(guide.programsByChannel().contains(channel.id));
    }

    void categoryLoaderSpacesRequestsAndSkipsShownChannels()
    {
        auto host = xtreamHost();
        EpgGuide guide(*host, shortTimings());
        const QList<Channel> category = m_channels.mid(30, 5);
        QVERIFY(runTask(guide._loadEpgForChannel(category.at(1))));
        m_provider.clearRequestLog();

        QVERIFY(runTask(guide._loadEpgForChannels(ChannelList(category))));
        QCOMPARE(guideRequestIds(), (QStringList{category[0].id, category[2].id, category[3].id, category[4].id}));
        const auto requests = guideRequests();
        for (int i = 1; i < requests.size(); ++i)
            QVERIFY(requests[i].first - requests[i - 1].first >= answerDelayMs + categorySpacingMs - 5);
        for (const Channel &channel : category) {
            QVERIFY(guide.programsByChannel().contains(channel.id));
            QCOMPARE(guide.epgCache().contains(channel.id), channel.id == category[1].id);
            // Every channel whose guide is set has its programme on air worked out, whichever
            // loader fetched it.
            QVERIFY(guide.currentProgramByChannel().contains(channel.id));
        }
    }

    void nothingHappensOnceTheScreenIsGone_data()
    {
        QTest::addColumn<bool>("categoryLoader");
        QTest::addColumn<bool>("deleteGuide");
        QTest::newRow("all channels, screen disposed") << false << false;
        QTest::newRow("all channels, guide deleted") << false << true;
        QTest::newRow("category, screen disposed") << true << false;
        QTest::newRow("category, guide deleted") << true << true;
    }
    void nothingHappensOnceTheScreenIsGone()
    {
        QFETCH(bool, categoryLoader);
        QFETCH(bool, deleteGuide);
        auto host = xtreamHost();
        auto guide = std::make_unique<EpgGuide>(*host, shortTimings());
        QSignalSpy repaints(guide.get(), &EpgGuide::changed);
        LineRecorder recorder;
        if (categoryLoader)
            guide->_loadEpgForChannels(ChannelList(m_channels.mid(0, 10)));
        else
            guide->_loadEpgForAllChannels();
        QTRY_COMPARE_WITH_TIMEOUT(guideRequestIds().size(), 1, 5000);

        const qsizetype repainted = repaints.count();
        if (deleteGuide)
            guide.reset();
        else
            host->mounted = false;
        QTest::qWait(answerDelayMs + 2 * batchPauseMs);

        QCOMPARE(guideRequestIds().size(), 1);
        QCOMPARE(repaints.count(), repainted);
        for (const QString &line : recorder.lines())
            QVERIFY2(!line.startsWith("🎯") && !line.startsWith("   🎯"), qPrintable(line));
        if (guide) {
            QVERIFY(guide->programsByChannel().isEmpty());
            QVERIFY(guide->epgCache().isEmpty());
        }
    }

    void autoUpdateFollowsThePlayingChannel()
    {
        auto host = xtreamHost();
        const Channel playing = m_channels.at(7);
        host->play(playing);
        EpgGuide guide(*host, shortTimings());
        QVERIFY(runTask(guide._loadEpgForChannel(playing)));
        const QList<EpgProgram> programs = guide.programsByChannel().value(playing.id);
        const auto onAir = guide.currentProgramByChannel().value(playing.id);
        QVERIFY(onAir.has_value() && programs.size() > 2);

        guide._startEpgAutoUpdate();
        QVERIFY(guide.isEpgAutoUpdateRunning());
        // Half an hour later the next programme is on air; the tick finds it without a request.
        // Shifted from the real time now, so a half-hour boundary passing during the test changes nothing.
        m_clockShiftSeconds = QDateTime::currentDateTime().secsTo(programs.at(1).start) + 60;
        QSignalSpy repaints(&guide, &EpgGuide::changed);
        QTRY_COMPARE_WITH_TIMEOUT(guide.currentProgramByChannel().value(playing.id)->title, programs.at(1).title,
                                  2000);
        QTRY_VERIFY(!repaints.isEmpty());
        QCOMPARE(guideRequestIds().size(), 1);

        // A tick after the screen is gone stops the timer.
        host->mounted = false;
        QTRY_VERIFY_WITH_TIMEOUT(!guide.isEpgAutoUpdateRunning(), 2000);

        host->mounted = true;
        guide._startEpgAutoUpdate();
        guide._stopEpgAutoUpdate();
        QVERIFY(!guide.isEpgAutoUpdateRunning());
    }

    // A guide that arrives for one channel repaints the views of that channel only; the tick of the
    // playing channel repaints every channel, as what is on air moves on with the time.
    void guideOfOneChannelRepaintsOnlyItsViews()
    {
        auto host = xtreamHost();
        const Channel playing = m_channels.at(0);
        const Channel other = m_channels.at(1);
        host->play(playing);
        EpgGuide guide(*host, shortTimings());
        QCOMPARE(guide.channel(playing.id), guide.channel(playing.id));
        QSignalSpy playingViews(guide.channel(playing.id), &ChannelGuide::changed);
        QSignalSpy otherViews(guide.channel(other.id), &ChannelGuide::changed);

        QVERIFY(runTask(guide._loadEpgForChannel(playing)));
        QTRY_COMPARE(playingViews.size(), 1);
        QVERIFY(guide.channel(playing.id)->hasGuide());
        QCOMPARE(guide.channel(playing.id)->onAir(), guide.currentProgramView(playing.id));
        QCOMPARE(otherViews.size(), 0);
        QVERIFY(!guide.channel(other.id)->hasGuide());

        guide._startEpgAutoUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(otherViews.size() > 0, 2000);
        guide._stopEpgAutoUpdate();
    }

    void dialogFetchesOnlyAMissingGuide()
    {
        auto host = xtreamHost();
        EpgGuide guide(*host, shortTimings());
        QSignalSpy opened(&guide, &EpgGuide::epgDialogRequested);
        const Channel channel = m_channels.at(40);

        guide.showEpgDialog(channel.id, channel.name);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first(), (QVariantList{channel.id, channel.name}));
        QVERIFY(guide.programsView(channel.id).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!guide.programsView(channel.id).isEmpty(), 5000);
        QCOMPARE(guideRequestIds(), QStringList{channel.id});

        guide.showEpgDialog(channel.id, channel.name);
        QCOMPARE(opened.size(), 2);
        QTest::qWait(answerDelayMs * 2);
        QCOMPARE(guideRequestIds().size(), 1);
    }
};

QTEST_MAIN(TestEpgGuide)
#include "tst_epg_guide.moc"
