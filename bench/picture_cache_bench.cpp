// The catalogue's covers at their biggest: 120 covers of 7.8 MB each (6000x4000 JPEGs) from a
// loopback server, shown at once in the catalogue's thumbnails and let go, with an empty picture
// cache each pass. The time reported is from the cards to the last cover shown; peak_MB is the
// resident memory at its highest above where it was before, settled_MB what stays above it once
// the cards have gone and the engine has let their pictures go, heap_free_MB what malloc then holds
// free. BM_ReadCachedCover is one cover read from its cache file at the thumbnail's size, which
// every later view of a cover costs. Needs a display: scripts/run-benchmarks.sh provides one.

#include "app/engine_setup.h"
#include "app/image_cache.h"
#include "app/picture_decoding.h"
#include "bench_application.h"
#include "bench_main_screen.h"
#include "picture_cards.h"
#include "picture_server.h"
#include "process_memory.h"
#include "test_pictures.h"
#include "ui_timing.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int coverCount = 120;
// Past the engine's own clean-up of pictures no item shows.
constexpr int settleMs = 2000;

const QByteArray &cover()
{
    static const QByteArray bytes = test_pictures::largeCoverJpeg();
    return bytes;
}

PictureServer &coverServer()
{
    static PictureServer server{{{"cover", {cover(), "image/jpeg"}}}};
    return server;
}

void BM_Show120CoversOf7_8MB(benchmark::State &state)
{
    if (!benchHasDisplay())
        return state.SkipWithError("no display");
    benchApplication();
    const QStringList covers = coverServer().urls(QStringLiteral("cover"), coverCount);
    for (auto _ : state) {
        QTemporaryDir folder;
        QQmlEngine engine;
        velmora::prepareEngine(engine);
        engine.removeImageProvider(QString::fromLatin1(velmora::CachedImageProvider::name));
        engine.addImageProvider(QString::fromLatin1(velmora::CachedImageProvider::name),
                                new velmora::CachedImageProvider(folder.path(), qint64(4) << 30));
        const double before = statusMegabytes("VmRSS");
        resetResidentPeak();
        QElapsedTimer shown;
        shown.start();
        if (showAndLeave(engine, covers) != coverCount)
            return state.SkipWithError("the covers did not all show");
        state.SetIterationTime(double(shown.nsecsElapsed()) / 1e9);
        turnEventLoopUntil([] { return false; }, settleMs);
        state.counters["peak_MB"] = statusMegabytes("VmHWM") - before;
        state.counters["settled_MB"] = statusMegabytes("VmRSS") - before;
        state.counters["heap_free_MB"] = heapFreeMegabytes();
    }
}
BENCHMARK(BM_Show120CoversOf7_8MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadCachedCover(benchmark::State &state)
{
    if (!benchHasDisplay())
        return state.SkipWithError("no display");
    benchApplication(); // the JPEG reader is a plugin
    QTemporaryFile file;
    file.open();
    file.write(cover());
    for (auto _ : state) {
        file.seek(0);
        benchmark::DoNotOptimize(velmora::decodePicture(file, QSize(0, 192)));
    }
}
BENCHMARK(BM_ReadCachedCover)->Unit(benchmark::kMillisecond);

} // namespace
