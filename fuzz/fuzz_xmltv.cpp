// A full guide through the XMLTV reader as a download hands it over: in two pieces split where the
// input's first byte says, then the stored guide read back whole. Bytes that start like gzip go
// through the inflater first, with a small limit. An odd last byte sets a small cap on what the
// guide stores (the first is fixed in gzip), so guides are cut part way. Failures the reader or inflater report are
// expected; a crash, an overflow, a hang, or a guide past its cap or with a text past its length
// is a finding.
#include "core/failure.h"
#include "models/full_guide.h"
#include "quiet_log.h"
#include "services/gzip_inflater.h"
#include "services/xmltv_reader.h"

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceConsoleLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace velmora;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const size_t split = size == 0 ? 0 : std::uint8_t(bytes[0]) % size;
    const std::uint8_t last = size == 0 ? 0 : std::uint8_t(bytes.back());
    const std::uint64_t maxStoredBytes = last % 2 == 1 ? std::uint64_t(last) * 64 : UINT64_MAX;
    FullGuide::Builder builder(1000, maxStoredBytes);
    XmltvReader reader(builder);
    try {
        if (GzipInflater::looksLikeGzip(bytes)) {
            GzipInflater inflater([&reader](std::string_view text) { reader.feed(text); }, 1 << 20);
            inflater.feed(bytes.substr(0, split));
            inflater.feed(bytes.substr(split));
        } else {
            reader.feed(bytes.substr(0, split));
            reader.feed(bytes.substr(split));
        }
    } catch (const Failure &) {
        // a broken or oversized gzip stream: what was read so far still counts
    }
    reader.finish();
    const FullGuide guide = builder.finish();
    if (guide.storageBytes() > maxStoredBytes)
        std::abort();
    for (qsizetype channel = 0; channel < guide.channelCount(); ++channel) {
        if (guide.channelId(channel).size() > FullGuide::Builder::longestName)
            std::abort();
        (void)guide.findChannel(guide.channelId(channel), guide.channelNames(channel));
        for (const FullGuide::Programme &programme : guide.programmesOf(channel)) {
            if (programme.titleSize > FullGuide::Builder::longestTitle
                || programme.descriptionSize > FullGuide::Builder::longestDescription)
                std::abort();
            (void)guide.programme(programme);
        }
    }
    const FullGuide copy = FullGuide::fromParts(guide.channels(), guide.programmes(), guide.texts());
    (void)copy.programmeCount();
    return 0;
}
