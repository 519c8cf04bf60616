// Zapping, ours beside mpv's own, on the same display and the same two channels of the demo
// provider (loopback HTTP), audio to the null output in both.
//
// BM_ZapToFirstFrame: the program's main screen in TV mode (1280x720) plays a channel; the time is
// from the key that picks the other channel to the first frame our item draws of it (the first
// frame after mpv reported that the new source restarted). The key is Enter on the other channel
// of the list (/0) or the channel key, Page Down or Page Up (/1). restart_ms is from the key to
// that report on the UI thread, ui_block_max_ms the longest the UI thread went without turning
// its event loop from the key until 200 ms after that frame.
//
// BM_MpvZapInWindow: mpv in a window of its own (--vo=gpu --gpu-sw) of 640x360 (/640) or of our
// window's size, 1280x720 (/1280), gets `loadfile URL replace` over its IPC socket; the time is
// from writing the command to reading its playback-restart event, which mpv sends once the new
// source's first frame went to its video output.
//
// Each figure is the median of the zaps of one run. Needs a display: scripts/run-benchmarks.sh.

#include "async_test.h"
#include "bench_main_screen.h"
#include "qml_item_finder.h"
#include "screens/player/player_screen_state.h"
#include "services/playlist_factory.h"
#include "ui_timing.h"
#include "widgets/video_player_widget.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace velmora;

namespace {

constexpr int zapsPerRun = 15;
constexpr int zapWaitMs = 10000;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Turns the event loop for a while (QTest's waits sleep between events).
void settle(int ms)
{
    QElapsedTimer pace;
    pace.start();
    turnEventLoopUntil([&] { return pace.elapsed() >= ms; }, ms + 1000);
}

struct ZapTimes
{
    double restartMs{-1};
    double frameMs{-1};
    double longestBlockMs{0};
};

// Presses the key that plays another channel while one plays, and times the new one.
ZapTimes zapByKey(QQuickWindow *window, VideoPlayerWidget &player, Qt::Key key)
{
    ZapTimes times;
    QElapsedTimer clock;
    QObject context;
    MpvController &mpv = player.controller();
    QObject::connect(&mpv, &MpvController::hasPictureChanged, &context, [&] {
        if (mpv.hasPicture() && times.restartMs < 0)
            times.restartMs = double(clock.nsecsElapsed()) / 1e6;
    });
    QObject::connect(&player, &MpvItem::frameRendered, &context, [&] {
        if (times.restartMs >= 0 && times.frameMs < 0)
            times.frameMs = double(clock.nsecsElapsed()) / 1e6;
    });
    UiThreadProbe probe;
    probe.start();
    clock.start();
    QTest::sendKeyEvent(QTest::Press, window, key, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, window, key, QString(), Qt::NoModifier);
    if (!turnEventLoopUntil([&] { return times.frameMs >= 0; }, zapWaitMs))
        return {};
    // The source that was replaced winds down meanwhile.
    settle(200);
    times.longestBlockMs = probe.longestBlockMs();
    return times;
}

void BM_ZapToFirstFrame(benchmark::State &state)
{
    qputenv("VELMORA_MPV_AO", "null");
    DemoProvider *demo = prepare(state, {});
    if (!demo)
        return;
    MainScreenApp app;
    if (!openMainScreen(state, app, MainScreenApp::xtreamProvider(*demo)))
        return;
    PlayerScreenState *screen = screenState(app);
    VideoPlayerWidget *player = screen->playerKey()->component();
    if (!screen->tvFocus().isTvMode() || !player)
        return state.SkipWithError("the main screen is not in TV mode with its player");
    screen->handleItemTap(0);
    if (!turnEventLoopUntil([&] { return player->controller().hasPicture(); }, benchWaitMs))
        return state.SkipWithError("the first channel did not play");
    QMetaObject::invokeMethod(findNamed(app.window(), QStringLiteral("playerScreen")), "takeKeyboardFocus");
    const quint64 serial = player->controller().serial();
    const bool byChannelKey = state.range(0) == 1;
    for (auto _ : state) {
        QList<double> frames, restarts, blocks;
        for (int zap = 0; zap < zapsPerRun; ++zap) {
            const bool down = zap % 2 == 0;
            Qt::Key key = down ? Qt::Key_PageDown : Qt::Key_PageUp;
            if (!byChannelKey) {
                // To the other of the first two channels, then Enter beyond the key-spacing rule.
                QTest::keyClick(app.window(), down ? Qt::Key_Down : Qt::Key_Up);
                key = Qt::Key_Return;
            }
            settle(300);
            const ZapTimes times = zapByKey(app.window(), *player, key);
            if (times.frameMs < 0)
                return state.SkipWithError("a channel did not show its picture");
            frames << times.frameMs;
            restarts << times.restartMs;
            blocks << times.longestBlockMs;
        }
        state.SetIterationTime(median(frames) / 1e3);
        state.counters["restart_ms"] = median(restarts);
        state.counters["ui_block_median_ms"] = median(blocks);
        state.counters["ui_block_max_ms"] = *std::max_element(blocks.begin(), blocks.end());
        state.counters["mpv_players_created"] = double(player->controller().serial() - serial);
    }
    app.close();
}
BENCHMARK(BM_ZapToFirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// mpv in its own window, driven over its JSON IPC socket.
class MpvInWindow
{
public:
    bool start(int width)
    {
        const QString socketPath = QDir(m_dir.path()).filePath(QStringLiteral("mpv.socket"));
        m_process.start(QStringLiteral("mpv"),
                        {QStringLiteral("--no-config"), QStringLiteral("--idle=yes"),
                         QStringLiteral("--force-window=yes"), QStringLiteral("--keep-open=yes"),
                         QStringLiteral("--vo=gpu"), QStringLiteral("--gpu-sw"), QStringLiteral("--ao=null"),
                         QStringLiteral("--ytdl=no"), QStringLiteral("--load-scripts=no"),
                         QStringLiteral("--terminal=no"), QStringLiteral("--geometry=%1x%2+0+0").arg(width).arg(width * 9 / 16),
                         QStringLiteral("--input-ipc-server=") + socketPath});
        if (!m_process.waitForStarted())
            return false;
        return turnEventLoopUntil(
            [&] {
                m_socket.connectToServer(socketPath);
                return m_socket.waitForConnected(100);
            },
            zapWaitMs);
    }

    ~MpvInWindow()
    {
        send("[\"quit\"]");
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    // Milliseconds from writing `loadfile URL replace` to reading playback-restart; -1 on time-out.
    double loadAndTime(const QString &url)
    {
        QElapsedTimer clock;
        clock.start();
        send("[\"loadfile\",\"" + url.toUtf8() + "\",\"replace\"]");
        bool restarted = false;
        const bool done = turnEventLoopUntil(
            [&] {
                while (!restarted && m_socket.canReadLine())
                    restarted = m_socket.readLine().contains("\"event\":\"playback-restart\"");
                return restarted;
            },
            zapWaitMs);
        return done ? double(clock.nsecsElapsed()) / 1e6 : -1;
    }

private:
    void send(const QByteArray &command)
    {
        m_socket.write("{\"command\":" + command + "}\n");
        m_socket.flush();
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QLocalSocket m_socket;
};

// The addresses of the first two channels, as the player makes them.
QStringList firstTwoChannelUrls(const DemoProvider &demo)
{
    const auto service = PlaylistFactory::createService(QStringLiteral("xtream"), demo.baseUrl(),
                                                        QString::fromLatin1(DemoProvider::username),
                                                        QString::fromLatin1(DemoProvider::password));
    const auto channels = runTask(service->getLiveStreams());
    QStringList urls;
    for (const Channel channel : channels.value_or(ChannelList()).mid(0, 2))
        urls << service->generateLiveStreamUrl(channel.streamId.value_or(channel.id));
    return urls;
}

void BM_MpvZapInWindow(benchmark::State &state)
{
    DemoProvider *demo = prepare(state, {});
    if (!demo)
        return;
    const QStringList urls = firstTwoChannelUrls(*demo);
    MpvInWindow mpv;
    if (urls.size() != 2 || !mpv.start(int(state.range(0))) || mpv.loadAndTime(urls.at(0)) < 0)
        return state.SkipWithError("mpv did not start playing in its window");
    for (auto _ : state) {
        QList<double> restarts;
        for (int zap = 0; zap < zapsPerRun; ++zap) {
            settle(300);
            const double ms = mpv.loadAndTime(urls.at((zap + 1) % 2));
            if (ms < 0)
                return state.SkipWithError("mpv did not switch channels");
            restarts << ms;
        }
        state.SetIterationTime(median(restarts) / 1e3);
    }
}
BENCHMARK(BM_MpvZapInWindow)->Arg(640)->Arg(1280)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace
