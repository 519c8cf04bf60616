#pragma once

#include "demo_provider.h"
#include "main_screen_app.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace velmora {
class PlayerScreenState;
class ProviderConfig;
} // namespace velmora

// What the window benchmarks share: the demo provider, the program's main screen on it, and
// waits that end the benchmark with a reason when what they wait for never comes.

// The longest any one step of a window benchmark may take.
inline constexpr int benchWaitMs = 180000;

// Makes the application ready and returns the demo provider serving this catalogue (started on
// first use, kept for the whole run); none, with the benchmark skipped, without a display or when
// the provider does not start.
DemoProvider *prepare(benchmark::State &state, const QStringList &catalogue);

[[nodiscard]] velmora::PlayerScreenState *screenState(const MainScreenApp &app);

// The main screen shows cards of a loaded list.
[[nodiscard]] bool listShown(const MainScreenApp &app);

// Opens the main screen for a saved login; false (and the benchmark skipped) when it fails.
bool openMainScreen(benchmark::State &state, MainScreenApp &app, const velmora::ProviderConfig &provider);
