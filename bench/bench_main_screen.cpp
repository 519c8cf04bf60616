/*
 * Readies the application and the demo provider for the window benchmarks, and decides when the
 * main screen counts as loaded. A benchmark calls prepare first and opens its window after that;
 * openMainScreen then turns the event loop until listShown holds. Both mark the state as skipped
 * when they fail, so the caller only has to return.
 */
#include "bench_main_screen.h"

#include "core/console_log.h"
#include "bench_application.h"
#include "qml_item_finder.h"
#include "screens/player/player_screen_state.h"
#include "ui_timing.h"

#include <map>
#include <memory>

using namespace velmora;

namespace {

// One demo provider per catalogue size, started on first use and kept for the whole run.
DemoProvider *demoProvider(const QStringList &arguments)
{
    static std::map<QString, std::unique_ptr<DemoProvider>> running;
    // The joined arguments are the key, so their order matters. A failed start empties the slot
    // again, which makes the next call with this catalogue retry.
    auto &slot = running[arguments.join(' ')];
    if (!slot) {
        slot = std::make_unique<DemoProvider>();
        if (!slot->start(arguments))
            slot.reset();
    }
    return slot.get();
}

} // namespace

DemoProvider *prepare(benchmark::State &state, const QStringList &catalogue)
{
    if (!benchHasDisplay()) {
        state.SkipWithError("needs a display: run scripts/run-benchmarks.sh");
        return nullptr;
    }
    benchApplication();
    // The program's console lines would interleave with the report on standard output.
    ConsoleLog::redirect(stderr);
    DemoProvider *demo = demoProvider(catalogue);
    if (!demo)
        state.SkipWithError("the demo provider did not start");
    return demo;
}

PlayerScreenState *screenState(const MainScreenApp &app)
{
    return app.window() ? qobject_cast<PlayerScreenState *>(
                              findNamed(app.window(), QStringLiteral("playerScreenState")))
                        : nullptr;
}

bool listShown(const MainScreenApp &app)
{
    const PlayerScreenState *screen = screenState(app);
    // The null test comes first because screenState gives null while there is no window. A loaded
    // list still does not count until one of its cards exists.
    return screen && !screen->isLoading() && !screen->catalogue().isLoadingContent() && screen->catalogue().contentCount() > 0 &&
           findNamed(app.window(), QStringLiteral("contentCard"));
}

bool openMainScreen(benchmark::State &state, MainScreenApp &app, const ProviderConfig &provider)
{
    if (app.open(provider) && turnEventLoopUntil([&app] { return listShown(app); }, benchWaitMs))
        return true;
    state.SkipWithError("the main screen did not load");
    return false;
}
