// The guide grid of a big provider: 5,000 channels, each with a week of programmes in the full
// guide (about 1.5 million). guide_load_ms is the time from the main screen to the whole guide read,
// load_block_max_ms the longest UI-thread block meanwhile and load_blocks_over_50ms how many lasted
// longer than 50 ms, open_block_max_ms the longest block while the grid opens; the time reported is
// the longest UI-thread block while the grid scrolls down its channels a row at a time and across
// the week.
// Needs a display, a D-Bus session and an unlocked keyring: scripts/run-benchmarks.sh provides them.

#include "bench_main_screen.h"
#include "demo_provider.h"
#include "main_screen_app.h"
#include "screens/player/player_screen_state.h"
#include "services/guide_cache.h"
#include "ui_timing.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

const QStringList bigGuide{"--channels", "5000", "--guide-channels", "5000", "--guide-days", "7"};
const QString lastChannel = QStringLiteral("5000");

// One step per frame.
void paced(const std::function<void()> &step, int steps)
{
    for (int i = 0; i < steps; ++i) {
        step();
        QElapsedTimer pace;
        pace.start();
        turnEventLoopUntil([&] { return pace.elapsed() >= 16; }, 1000);
    }
}

void BM_ScrollGuideGrid5000Channels7Days(benchmark::State &state)
{
    DemoProvider *demo = prepare(state, bigGuide);
    if (!demo)
        return;
    QDir(GuideCache::defaultFolder()).removeRecursively();
    MainScreenApp app;
    if (!openMainScreen(state, app, MainScreenApp::xtreamProvider(*demo)))
        return;
    PlayerScreenState *screen = screenState(app);
    UiThreadProbe loading;
    loading.start();
    QElapsedTimer load;
    load.start();
    if (!turnEventLoopUntil([&] { return screen->guide()->fullGuide().has(lastChannel); }, benchWaitMs))
        return state.SkipWithError("the full guide did not load");
    state.counters["guide_load_ms"] = double(load.elapsed());
    state.counters["load_block_max_ms"] = loading.longestBlockMs();
    state.counters["load_blocks_over_50ms"] = loading.blocksOver50Ms();
    GuideGrid *grid = screen->guide()->grid();
    UiThreadProbe opening;
    opening.start();
    grid->open(QString());
    turnEventLoopUntil([] { return false; }, 500);
    state.counters["open_block_max_ms"] = opening.longestBlockMs();
    // The longest block of each way of moving, and of all of them.
    const auto longestWhile = [](const std::function<void()> &step, int steps) {
        UiThreadProbe probe;
        probe.start();
        paced(step, steps);
        return probe.longestBlockMs();
    };
    // Each counter is the longest over all iterations, not the last one's.
    const auto keepLongest = [&state](const char *name, double ms) {
        state.counters[name] = std::max(double(state.counters[name]), ms);
    };
    for (auto _ : state) {
        const double down = longestWhile([grid] { grid->moveRows(1); }, 150);
        const double pages = longestWhile([grid] { grid->moveRows(40); }, 50);
        const double across = longestWhile([grid] { grid->moveRight(); }, 150);
        const double back = longestWhile([grid] { grid->jumpToNow(); }, 1);
        keepLongest("row_block_max_ms", down);
        keepLongest("page_block_max_ms", pages);
        keepLongest("time_block_max_ms", across);
        keepLongest("now_block_max_ms", back);
        state.SetIterationTime(std::max({down, pages, across, back}) / 1e3);
    }
    state.counters["rows"] = grid->rowCount();
    grid->close();
    app.close();
}
BENCHMARK(BM_ScrollGuideGrid5000Channels7Days)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
