// Decoding speed of the big catalogue answers: 100k-entry M3U playlists and 100k-item
// get_vod_streams and get_series answers, parsed into records.
#include "catalogue_data.h"
#include "newline_scan.h"
#include "process_memory.h"

#include "services/m3u_parser.h"
#include "services/xtream_decode.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <malloc.h>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

constexpr int catalogueSize = 100000;

const std::string &m3uText()
{
    static const std::string text = generateM3U(catalogueSize);
    return text;
}

const std::string &realStyleM3UText()
{
    static const std::string text = generateRealStyleM3U(catalogueSize);
    return text;
}

// Padded as the service hands the body over, so the decoder reads it in place.
const simdjson::padded_string &vodText()
{
    static const simdjson::padded_string text(generateVodStreams(catalogueSize));
    return text;
}

velmora::M3UPlaylist parseM3U(std::string_view text)
{
    return velmora::parseM3UContent(text);
}

qsizetype itemCount(const velmora::M3UPlaylist &playlist)
{
    return playlist.channels.size();
}

template<typename Item>
qsizetype itemCount(const velmora::RecordList<Item> &items)
{
    return items.size();
}

// Bytes of a parse's result outside the heap: the lists' mapped storage.
size_t storageBytes(const velmora::M3UPlaylist &playlist)
{
    return playlist.channels.storageBytes();
}

template<typename Item>
size_t storageBytes(const velmora::RecordList<Item> &items)
{
    return items.storageBytes();
}

// Freeing the records is left out of the time: the program frees big lists on a worker thread,
// away from any load, and in a loop the frees of one pass would slow the next one's parse.
template<typename Text, typename Parse>
void measure(benchmark::State &state, const Text &text, Parse parse)
{
    qsizetype records = 0;
    for (auto _ : state) {
        auto parsed = parse(text);
        records = itemCount(parsed);
        state.PauseTiming();
        parsed = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
    state.counters["MB"] = double(text.size()) / 1e6;
}

velmora::VodList decodeVod(const simdjson::padded_string &text)
{
    return velmora::decodeVodItems(simdjson::padded_string_view(text));
}

const simdjson::padded_string &seriesText()
{
    static const simdjson::padded_string text(generateSeries(catalogueSize));
    return text;
}

velmora::SeriesList decodeSeries(const simdjson::padded_string &text)
{
    return velmora::decodeSeriesItems(simdjson::padded_string_view(text));
}

// Bytes handed out by malloc: what live objects hold, whatever pages the heap keeps around.
double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1e6;
}

// Memory of 100k parsed records (the text itself is excluded): records_MB is what the records
// hold once parsing is done (heap and mapped storage; transient buffers freed), peak_MB the resident high-water mark
// during the parse, rss_growth_MB what stays resident afterwards (meaningful in a fresh process,
// e.g. with --benchmark_filter=BM_Memory...). The parse runs on a thread of its own, as in the
// program, whose decoding thread's parser goes once loading settles: kept on this thread, the
// parser's buffers (about 280 MB mapped for a 50 MB answer) would count as records.
template<typename Text, typename Parse>
void memoryOf(benchmark::State &state, const Text &text, Parse parse)
{
    for (auto _ : state) {
        resetResidentPeak();
        const double rssBefore = statusMegabytes("VmRSS");
        const double heapBefore = heapMegabytes();
        decltype(parse(text)) records;
        std::thread([&] { records = parse(text); }).join();
        state.counters["records_MB"] = heapMegabytes() - heapBefore + double(storageBytes(records)) / 1e6;
        state.counters["peak_MB"] = statusMegabytes("VmHWM") - rssBefore;
        state.counters["rss_growth_MB"] = statusMegabytes("VmRSS") - rssBefore;
        benchmark::DoNotOptimize(records);
    }
}

// The playlist cases read the body in pieces on several threads (the threads counter), so they are
// timed by the clock on the wall; the OneThread cases read it in one piece on the calling thread.
velmora::M3UPlaylist parseM3UOnOneThread(std::string_view text)
{
    return velmora::parseM3UContent(text, velmora::M3UParseSplit());
}

void measureSplit(benchmark::State &state, const std::string &text)
{
    measure(state, text, parseM3U);
    state.counters["threads"] = double(velmora::M3UParseSplit::forThisMachine().piecesFor(text.size()));
}

void BM_ParseM3U100k(benchmark::State &state)
{
    measureSplit(state, m3uText());
}
BENCHMARK(BM_ParseM3U100k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseM3U100kOneThread(benchmark::State &state)
{
    measure(state, m3uText(), parseM3UOnOneThread);
}
BENCHMARK(BM_ParseM3U100kOneThread)->Unit(benchmark::kMillisecond);

// The same number of entries shaped like a provider's playlist (see generateRealStyleM3U); a real
// one can be measured with VELMORA_BENCH_M3U (below).
void BM_ParseM3URealStyle(benchmark::State &state)
{
    measureSplit(state, realStyleM3UText());
}
BENCHMARK(BM_ParseM3URealStyle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseM3URealStyleOneThread(benchmark::State &state)
{
    measure(state, realStyleM3UText(), parseM3UOnOneThread);
}
BENCHMARK(BM_ParseM3URealStyleOneThread)->Unit(benchmark::kMillisecond);

void BM_NewlineScanM3URealStyle(benchmark::State &state)
{
    scanLines(state, realStyleM3UText());
}
BENCHMARK(BM_NewlineScanM3URealStyle)->Unit(benchmark::kMillisecond);

void BM_DecodeVodStreams100k(benchmark::State &state)
{
    measure(state, vodText(), decodeVod);
}
BENCHMARK(BM_DecodeVodStreams100k)->Unit(benchmark::kMillisecond);

void BM_DecodeSeries100k(benchmark::State &state)
{
    measure(state, seriesText(), decodeSeries);
}
BENCHMARK(BM_DecodeSeries100k)->Unit(benchmark::kMillisecond);

void BM_NewlineScanM3U100k(benchmark::State &state)
{
    scanLines(state, m3uText());
}
BENCHMARK(BM_NewlineScanM3U100k)->Unit(benchmark::kMillisecond);

void BM_NewlineScanVodStreams100k(benchmark::State &state)
{
    scanLines(state, vodText());
}
BENCHMARK(BM_NewlineScanVodStreams100k)->Unit(benchmark::kMillisecond);

// The first answer a decoding thread reads, whose parser buffers are still untouched: each pass runs
// on a new thread.
void BM_DecodeVodStreams100kNewThread(benchmark::State &state)
{
    for (auto _ : state) {
        std::thread([] { benchmark::DoNotOptimize(decodeVod(vodText()).size()); }).join();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(vodText().size()));
}
BENCHMARK(BM_DecodeVodStreams100kNewThread)->Unit(benchmark::kMillisecond);

void BM_MemoryM3U100k(benchmark::State &state)
{
    memoryOf(state, m3uText(), [](std::string_view text) { return velmora::parseM3UContent(text); });
}
BENCHMARK(BM_MemoryM3U100k)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemoryVodStreams100k(benchmark::State &state)
{
    memoryOf(state, vodText(), [](const simdjson::padded_string &text) {
        return velmora::decodeVodItems(simdjson::padded_string_view(text));
    });
}
BENCHMARK(BM_MemoryVodStreams100k)->Iterations(1)->Unit(benchmark::kMillisecond);

// VELMORA_BENCH_M3U=/path/to/playlist.m3u adds a case for a real playlist.
const bool fileCaseRegistered = [] {
    const char *path = std::getenv("VELMORA_BENCH_M3U");
    if (!path || !*path)
        return false;
    static const std::string text = [path] {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }();
    benchmark::RegisterBenchmark("BM_ParseM3UFile", [](benchmark::State &state) { measureSplit(state, text); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_NewlineScanM3UFile", [](benchmark::State &state) { scanLines(state, text); })
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
