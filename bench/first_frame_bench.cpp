#include "bench_application.h"
#include "widgets/video_player_widget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

// Time from loadfile to the first video frame drawn in our Qt Quick item, with a fresh player per
// run as when the owner shows the component. Needs a display and a media URL in
// VELMORA_BENCH_MEDIA_URL (scripts/measure-first-frame.sh provides both).

namespace {

void BM_LoadfileToFirstFrame(benchmark::State &state)
{
    const QString url = qEnvironmentVariable("VELMORA_BENCH_MEDIA_URL");
    if (url.isEmpty()) {
        state.SkipWithError("set VELMORA_BENCH_MEDIA_URL");
        return;
    }
    benchApplication();
    QQuickWindow window;
    window.resize(640, 360);
    window.show();
    for (auto _ : state) {
        velmora::VideoPlayerWidget widget(window.contentItem());
        widget.setSize(window.size());
        QEventLoop loop;
        QObject::connect(&widget, &velmora::MpvItem::frameRendered, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        widget.setUrl(url);
        loop.exec();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

} // namespace

BENCHMARK(BM_LoadfileToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->Unit(benchmark::kMillisecond);
