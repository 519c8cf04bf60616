// Reading a full programme guide (XMLTV) into its compact storage, as its bytes arrive, next to
// the floor of a newline scan and to two general XML readers on the same bytes.
#include "guide_data.h"
#include "newline_scan.h"

#include "models/full_guide.h"
#include "services/xmltv_reader.h"

#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <expat.h>

namespace {

// 2026-12-15 00:00 UTC
constexpr std::int64_t guideStart = 1765756800;
// About 78 MB: 2,000 channels over two days, 192,000 programmes.
constexpr XmltvShape twoDays{2000, 2, 30, guideStart};
// About a million programmes: 5,000 channels over a week, programmes of 50 minutes.
constexpr XmltvShape week{5000, 7, 50, guideStart};
// The pieces a download hands over.
constexpr size_t piece = 64 * 1024;

const std::string &twoDaysText()
{
    static const std::string text = generateXmltv(twoDays);
    return text;
}

velmora::FullGuide readInPieces(std::string_view text)
{
    velmora::FullGuide::Builder builder;
    velmora::XmltvReader reader(builder);
    for (size_t at = 0; at < text.size(); at += piece)
        reader.feed(text.substr(at, piece));
    reader.finish();
    return builder.finish();
}

void setRates(benchmark::State &state, size_t bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["MB"] = double(bytes) / 1e6;
}

void BM_ReadXmltv2000Channels2Days(benchmark::State &state)
{
    const std::string &text = twoDaysText();
    qsizetype programmes = 0;
    for (auto _ : state) {
        auto guide = readInPieces(text);
        programmes = guide.programmeCount();
        state.PauseTiming();
        guide = {};
        state.ResumeTiming();
    }
    setRates(state, text.size());
    state.counters["programmes"] = double(programmes);
}
BENCHMARK(BM_ReadXmltv2000Channels2Days)->Unit(benchmark::kMillisecond);

void BM_NewlineScanXmltv2000Channels2Days(benchmark::State &state)
{
    scanLines(state, twoDaysText());
}
BENCHMARK(BM_NewlineScanXmltv2000Channels2Days)->Unit(benchmark::kMillisecond);

// General XML readers doing nothing with what they read: what choosing one would have cost.
void BM_ExpatOnlyXmltv2000Channels2Days(benchmark::State &state)
{
    const std::string &text = twoDaysText();
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        size_t elements = 0;
        XML_SetUserData(parser, &elements);
        XML_SetStartElementHandler(parser, [](void *count, const XML_Char *, const XML_Char **) {
            ++*static_cast<size_t *>(count);
        });
        XML_SetCharacterDataHandler(parser, [](void *, const XML_Char *, int) {});
        for (size_t at = 0; at < text.size(); at += piece) {
            const size_t size = std::min(piece, text.size() - at);
            XML_Parse(parser, text.data() + at, int(size), at + size == text.size());
        }
        benchmark::DoNotOptimize(elements);
        XML_ParserFree(parser);
    }
    setRates(state, text.size());
}
BENCHMARK(BM_ExpatOnlyXmltv2000Channels2Days)->Unit(benchmark::kMillisecond);

void BM_QXmlStreamReaderOnlyXmltv2000Channels2Days(benchmark::State &state)
{
    const std::string &text = twoDaysText();
    for (auto _ : state) {
        QXmlStreamReader reader;
        size_t elements = 0;
        for (size_t at = 0; at < text.size(); at += piece) {
            reader.addData(QByteArray::fromRawData(text.data() + at, qsizetype(std::min(piece, text.size() - at))));
            while (reader.readNext() != QXmlStreamReader::Invalid)
                elements += reader.isStartElement();
        }
        benchmark::DoNotOptimize(elements);
    }
    setRates(state, text.size());
}
BENCHMARK(BM_QXmlStreamReaderOnlyXmltv2000Channels2Days)->Unit(benchmark::kMillisecond);

// The stored size of a million programmes against the size of their texts: guide_MB is all the guide
// holds, texts_MB the texts alone, bytes_beyond_texts what each programme costs besides them.
void BM_MemoryGuide5000Channels7Days(benchmark::State &state)
{
    for (auto _ : state) {
        velmora::FullGuide::Builder builder;
        velmora::XmltvReader reader(builder);
        reader.feed(generateXmltvHead(week));
        std::string programmes;
        for (int channel = 0; channel < week.channels; ++channel) {
            programmes.clear();
            appendXmltvChannelProgrammes(programmes, week, channel);
            reader.feed(programmes);
        }
        reader.feed("</tv>\n");
        reader.finish();
        const velmora::FullGuide guide = builder.finish();
        const double count = double(guide.programmeCount());
        state.counters["programmes"] = count;
        state.counters["guide_MB"] = double(guide.storageBytes()) / 1e6;
        state.counters["texts_MB"] = double(guide.texts().size()) / 1e6;
        state.counters["bytes_beyond_texts"] = (double(guide.storageBytes()) - double(guide.texts().size())) / count;
    }
}
BENCHMARK(BM_MemoryGuide5000Channels7Days)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
