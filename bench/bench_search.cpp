// One search pass and one sort of the main screen's content list over a catalogue of 100,000
// movies, the size a large provider delivers for "all movies".

#include "screens/player/catalogue/content_filter.h"

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

SourceList generatedMovies(int count)
{
    static const QStringList words{QStringLiteral("Ação"), QStringLiteral("Noite"), QStringLiteral("Última"),
                                   QStringLiteral("Cidade"), QStringLiteral("Sombra"), QStringLiteral("Rio")};
    QList<VodItem> movies;
    movies.reserve(count);
    for (int i = 0; i < count; ++i) {
        VodItem movie;
        movie.streamId = QString::number(i);
        // Dividing by 7 here and by 3 below shifts these words against the first one, so names and
        // plots vary: movie 25 becomes "Noite Cidade 25", and its plot names "Última" and 25.
        movie.name = QStringLiteral("%1 %2 %3").arg(words[i % words.size()], words[(i / 7) % words.size()]).arg(i);
        movie.plot = QStringLiteral("Um filme sobre %1 na %2").arg(words[(i / 3) % words.size()]).arg(i % 97);
        movies.append(movie);
    }
    return SourceList(VodList(movies));
}

const SourceList &catalogue()
{
    // Built on the first call and kept for the whole run, so searchPass and sortAll work on the
    // same list.
    static const SourceList source = [] {
        SourceList list = generatedMovies(100'000);
        list.prepareSearch();  // the lower-cased texts are built once per delivered list
        return list;
    }();
    return source;
}

void searchPass(benchmark::State &state)
{
    // Fetched before the loop, which keeps the one-time building of the list out of the timed
    // passes.
    const SourceList &source = catalogue();
    for (auto _ : state)
        benchmark::DoNotOptimize(_getFilteredContent(source, QStringLiteral("sombra 4"), false));
}

void sortAll(benchmark::State &state)
{
    const SourceList &source = catalogue();
    for (auto _ : state)
        benchmark::DoNotOptimize(_getFilteredContent(source, QString(), true));
}

void firstSearchOfADeliveredList(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new list each pass, without the prepareSearch call that catalogue() makes, so no pass
        // finds search texts prepared by an earlier one. Generating it is not timed.
        const SourceList source = generatedMovies(100'000);
        state.ResumeTiming();
        benchmark::DoNotOptimize(_getFilteredContent(source, QStringLiteral("sombra"), false));
    }
}

// The first sort of a list builds its name order; later sorts reuse it.
void firstSortOfADeliveredList(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const SourceList source = generatedMovies(100'000);
        source.prepareSearch();
        state.ResumeTiming();
        benchmark::DoNotOptimize(_getFilteredContent(source, QString(), true));
    }
}

} // namespace

BENCHMARK(searchPass)->Unit(benchmark::kMillisecond);
BENCHMARK(sortAll)->Unit(benchmark::kMillisecond);
BENCHMARK(firstSearchOfADeliveredList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(firstSortOfADeliveredList)->Unit(benchmark::kMillisecond)->Iterations(3);
