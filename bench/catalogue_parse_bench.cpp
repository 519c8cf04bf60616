// Decoding speed of the big catalogue answers: a 100k-entry M3U playlist and a 100k-item
// get_vod_streams answer, parsed into records on one core.
#include "catalogue_data.h"

#include "services/m3u_parser.h"
#include "services/xtream_decode.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr int catalogueSize = 100000;

const std::string &m3uText()
{
    static const std::string text = generateM3U(catalogueSize);
    return text;
}

const std::string &vodText()
{
    static const std::string text = generateVodStreams(catalogueSize);
    return text;
}

template<typename Parse>
void measure(benchmark::State &state, const std::string &text, Parse parse)
{
    qsizetype records = 0;
    for (auto _ : state) {
        const auto parsed = parse(std::string_view(text));
        records = parsed;
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
    state.counters["MB"] = double(text.size()) / 1e6;
}

qsizetype parseM3U(std::string_view text)
{
    return velmora::parseM3UContent(text).channels.size();
}

qsizetype decodeVod(std::string_view text)
{
    return velmora::decodeVodItems(text).size();
}

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Resident memory that 100k parsed records keep (measured once; the text itself is excluded).
template<typename Parse>
void memoryOf(benchmark::State &state, const std::string &text, Parse parse)
{
    for (auto _ : state) {
        const double before = residentMegabytes();
        const auto records = parse(std::string_view(text));
        state.counters["rss_growth_MB"] = residentMegabytes() - before;
        benchmark::DoNotOptimize(records);
    }
}

void BM_ParseM3U100k(benchmark::State &state)
{
    measure(state, m3uText(), parseM3U);
}
BENCHMARK(BM_ParseM3U100k)->Unit(benchmark::kMillisecond);

void BM_DecodeVodStreams100k(benchmark::State &state)
{
    measure(state, vodText(), decodeVod);
}
BENCHMARK(BM_DecodeVodStreams100k)->Unit(benchmark::kMillisecond);

void BM_MemoryM3U100k(benchmark::State &state)
{
    memoryOf(state, m3uText(), [](std::string_view text) { return velmora::parseM3UContent(text); });
}
BENCHMARK(BM_MemoryM3U100k)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemoryVodStreams100k(benchmark::State &state)
{
    memoryOf(state, vodText(), [](std::string_view text) { return velmora::decodeVodItems(text); });
}
BENCHMARK(BM_MemoryVodStreams100k)->Iterations(1)->Unit(benchmark::kMillisecond);

// VELMORA_BENCH_M3U=/path/to/playlist.m3u adds a case for a real playlist.
const bool fileCaseRegistered = [] {
    const char *path = std::getenv("VELMORA_BENCH_M3U");
    if (!path || !*path)
        return false;
    benchmark::RegisterBenchmark("BM_ParseM3UFile", [path = std::string(path)](benchmark::State &state) {
        static const std::string text = [&] {
            std::ifstream file(path, std::ios::binary);
            std::ostringstream content;
            content << file.rdbuf();
            return content.str();
        }();
        measure(state, text, parseM3U);
    })->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
