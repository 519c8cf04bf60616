// The program's timings as a user feels them, in-process against the demo provider over loopback:
// start to the login screen's first frame; login to the main screen's first frame with its list
// (5,000 channels, 100,000 movies); the "Filmes" tab to its first frame with 100,000 movies; the
// longest the UI thread is blocked while the user scrolls and types; and the same for a
// 200,000-entry playlist. Needs a display, a D-Bus session and an unlocked keyring:
// scripts/run-benchmarks.sh provides them.

#include "async_test.h"
#include "bench_main_screen.h"
#include "demo_provider.h"
#include "main_screen_app.h"
#include "process_memory.h"
#include "qml_item_finder.h"
#include "screens/login/login_screen_state.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/common/screen_timings.h"
#include "services/xtream_auth_service.h"
#include "ui_timing.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

// Settled: past the idle time after which the list decoding thread ends and frees its parser.
constexpr int settleMs = 7000;

const QStringList bigCatalogue{"--channels", "5000", "--movies", "100000"};
// About 200,000 playlist entries: channels, movies and the episodes of the default series.
const QStringList bigPlaylist{"--channels", "20000", "--movies", "180000"};

// Waits for the first frame that satisfies watch, and records it as the iteration's time.
bool recordFrame(benchmark::State &state, FirstFrameWatch &frame)
{
    if (!frame.wait(benchWaitMs)) {
        state.SkipWithError("the expected frame never came");
        return false;
    }
    state.SetIterationTime(frame.elapsedMs() / 1e3);
    return true;
}

// Starts the program (loads Main.qml) and records the time to its first frame that satisfies
// shown; false (and the benchmark skipped) when that frame does not come.
bool recordStartFrame(benchmark::State &state, MainScreenApp &app, const QString &directoryUrl,
                      std::function<bool()> shown)
{
    FirstFrameWatch frame(std::move(shown));
    if (!app.load(directoryUrl)) {
        state.SkipWithError("Main.qml did not load");
        return false;
    }
    frame.watch(app.window());
    return recordFrame(state, frame);
}

// Scrolls the content list a screen at a time, one step per frame, then types a search a key at a
// time at a quick typist's pace and clears it: the longest UI-thread block meanwhile, in ms.
double longestBlockWhileScrollingAndTyping(MainScreenApp &app)
{
    PlayerScreenState *screen = screenState(app);
    auto *list = qobject_cast<QQuickItem *>(findNamed(app.window(), QStringLiteral("contentList")));
    UiThreadProbe probe;
    probe.start();
    for (int step = 0; list && step < 120; ++step) {
        list->setProperty("contentY", list->property("contentY").toDouble() + list->height() / 2);
        QElapsedTimer pace;
        pace.start();
        turnEventLoopUntil([&] { return pace.elapsed() >= 16; }, 1000);
    }
    const QString typed = QStringLiteral("sombra noite");
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        screen->catalogue().setSearchText(typed.left(length));
        QElapsedTimer pace;
        pace.start();
        turnEventLoopUntil([&] { return pace.elapsed() >= 80; }, 1000);
    }
    turnEventLoopUntil([&] { return screen->catalogue().searchQuery() == typed; }, benchWaitMs);
    screen->catalogue().setSearchText(QString());
    turnEventLoopUntil([&] { return screen->catalogue().searchQuery().isEmpty() && screen->catalogue().contentCount() > 0; }, benchWaitMs);
    return probe.longestBlockMs();
}

// ui_block_max_ms is the longest UI-thread block of all passes: the first pass of a process loads
// the OpenGL driver and, in a fresh home, has every shader of the first frames compiled.
void BM_StartToLoginScreenFrame(benchmark::State &state)
{
    DemoProvider *demo = prepare(state, {});
    if (!demo || !runTask(XtreamAuthService::logout()))
        return;
    double longestBlockMs = 0;
    for (auto _ : state) {
        MainScreenApp app;
        UiThreadProbe probe;
        probe.start();
        // Screens are built between frames and shown once whole.
        const auto loginShown = [&app] {
            auto *login = app.window() ? qobject_cast<QQuickItem *>(findNamed(app.window(), QStringLiteral("loginScreen"))) : nullptr;
            return login && login->isVisible();
        };
        if (!recordStartFrame(state, app, demo->baseUrl(), loginShown))
            return;
        longestBlockMs = std::max(longestBlockMs, probe.longestBlockMs());
        app.close();
    }
    state.counters["ui_block_max_ms"] = longestBlockMs;
}
BENCHMARK(BM_StartToLoginScreenFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// From pressing "Entrar" with the demo account to the first frame of the main screen's channel
// list; the provider serves 5,000 channels and 100,000 movies.
void BM_LoginToMainScreenFrame(benchmark::State &state)
{
    DemoProvider *demo = prepare(state, bigCatalogue);
    if (!demo)
        return;
    for (auto _ : state) {
        if (!runTask(XtreamAuthService::logout()))
            return state.SkipWithError("the login store is not reachable");
        MainScreenApp app;
        if (!app.launch(demo->baseUrl()))
            return state.SkipWithError("the window did not open");
        LoginScreenState *login = nullptr;
        if (!turnEventLoopUntil([&] {
                login = qobject_cast<LoginScreenState *>(findNamed(app.window(), QStringLiteral("loginState")));
                return login && !login->isLoadingProviders;
            }, benchWaitMs))
            return state.SkipWithError("the login screen did not come up");
        login->_selectProvider(MainScreenApp::xtreamProvider(*demo));
        login->usernameController = QString::fromLatin1(DemoProvider::username);
        login->passwordController = QString::fromLatin1(DemoProvider::password);
        UiThreadProbe probe;
        probe.start();
        FirstFrameWatch frame([&app] { return listShown(app); });
        frame.watch(app.window());
        login->login();
        if (!recordFrame(state, frame))
            return;
        state.counters["ui_block_max_ms"] = probe.longestBlockMs();
        app.close();
    }
}
BENCHMARK(BM_LoginToMainScreenFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// From choosing "Filmes" to the first frame of its list: the request, the decode of 100,000 movies
// and the list's first cards. resident_MB is the program's resident memory once it has settled after
// that, and resident_before_MB with only the 5,000 channels loaded, both on the first pass (later ones start from
// the heap the earlier ones left). Parts of resident_MB: renderer_MB, the code of the software OpenGL
// renderer, which a machine with a graphics driver does not load; anonymous_MB, the memory that is
// no file's; guide_MB, the pages of the full guide's mapped file that are resident; heap_MB, what
// malloc holds (its arenas and large blocks), of which heap_free_MB is free.
void BM_MoviesTabToListFrame(benchmark::State &state)
{
    DemoProvider *demo = prepare(state, bigCatalogue);
    if (!demo)
        return;
    bool firstPass = true;
    for (auto _ : state) {
        MainScreenApp app;
        if (!openMainScreen(state, app, MainScreenApp::xtreamProvider(*demo)))
            return;
        if (firstPass)
            state.counters["resident_before_MB"] = statusMegabytes("VmRSS");
        UiThreadProbe probe;
        probe.start();
        FirstFrameWatch frame([&app] { return listShown(app) && screenState(app)->catalogue().contentCount() >= 100000; });
        frame.watch(app.window());
        screenState(app)->catalogue().changeTab(1);
        if (!recordFrame(state, frame))
            return;
        state.counters["ui_block_max_ms"] = probe.longestBlockMs();
        // The whole program with 5,000 channels and 100,000 movies loaded, once it has settled.
        if (std::exchange(firstPass, false)) {
            turnEventLoopUntil([] { return false; }, settleMs);
            state.counters["resident_MB"] = statusMegabytes("VmRSS");
            state.counters["renderer_MB"] = mappedMegabytes({"libLLVM", "_dri.so"});
            state.counters["anonymous_MB"] = statusMegabytes("RssAnon");
            state.counters["guide_MB"] = mappedMegabytes({"/guides/"});
            state.counters["heap_MB"] = heapHeldMegabytes();
            state.counters["heap_free_MB"] = heapFreeMegabytes();
        }
        app.close();
    }
}
BENCHMARK(BM_MoviesTabToListFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The time reported is the longest UI-thread block while scrolling and typing in a list of
// 100,000 movies, while the cards' covers load; covers_fetched is how many came from the provider
// per pass (the rest came from the disk cache or the engine's memory).
void BM_ScrollAndType100kMovies(benchmark::State &state)
{
    DemoProvider *demo = prepare(state, bigCatalogue);
    if (!demo)
        return;
    MainScreenApp app;
    if (!openMainScreen(state, app, MainScreenApp::xtreamProvider(*demo)))
        return;
    screenState(app)->catalogue().changeTab(1);
    if (!turnEventLoopUntil([&app] { return listShown(app) && screenState(app)->catalogue().contentCount() >= 100000; }, benchWaitMs))
        return state.SkipWithError("the movies did not load");
    const int coversBefore = demo->countRequests(QStringLiteral("/covers/"));
    for (auto _ : state)
        state.SetIterationTime(longestBlockWhileScrollingAndTyping(app) / 1e3);
    state.counters["covers_fetched"] =
        double(demo->countRequests(QStringLiteral("/covers/")) - coversBefore) / double(state.iterations());
    app.close();
}
BENCHMARK(BM_ScrollAndType100kMovies)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A 200,000-entry playlist: from start (saved login) to the first frame of the channel list (with
// the longest UI-thread block meanwhile in open_ui_block_max_ms), movies_tab_ms from "Filmes" to
// the first frame of its 180,000 movies, and ui_block_max_ms for scrolling and typing in them.
void BM_Playlist200kOpenBrowseSearch(benchmark::State &state)
{
    DemoProvider *demo = prepare(state, bigPlaylist);
    if (!demo)
        return;
    for (auto _ : state) {
        if (!runTask(XtreamAuthService::saveLoginData(MainScreenApp::m3uProvider(*demo),
                                                      QString::fromLatin1(DemoProvider::username),
                                                      QString::fromLatin1(DemoProvider::password))))
            return state.SkipWithError("the login store is not reachable");
        MainScreenApp app;
        UiThreadProbe probe;
        probe.start();
        if (!recordStartFrame(state, app, demo->baseUrl(), [&app] { return listShown(app); }))
            return;
        state.counters["open_ui_block_max_ms"] = probe.longestBlockMs();
        FirstFrameWatch moviesFrame([&app] { return listShown(app) && screenState(app)->catalogue().contentCount() >= 180000; });
        moviesFrame.watch(app.window());
        screenState(app)->catalogue().changeTab(1);
        if (!moviesFrame.wait(benchWaitMs))
            return state.SkipWithError("the movies did not load");
        state.counters["movies_tab_ms"] = moviesFrame.elapsedMs();
        state.counters["movies"] = screenState(app)->catalogue().contentCount();
        state.counters["ui_block_max_ms"] = longestBlockWhileScrollingAndTyping(app);
        app.close();
    }
}
BENCHMARK(BM_Playlist200kOpenBrowseSearch)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
