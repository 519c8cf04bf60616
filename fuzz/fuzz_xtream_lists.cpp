// A list answer of the player API through each of the list decoders (categories, live channels,
// movies, series). An answer refused with an exception is handled by the service (a log line, an
// empty list); only a crash is a finding.
#include "services/xtream_decode.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

template<typename Decode>
void decodeOrRefuse(simdjson::padded_string_view body, Decode decode)
{
    try {
        (void)decode(body);
    } catch (const std::exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace velmora;
    // The decoders read in place and need padding after the body, as the service provides.
    std::vector<char> bytes(size + simdjson::SIMDJSON_PADDING);
    std::copy(data, data + size, bytes.begin());
    const simdjson::padded_string_view body(bytes.data(), size, bytes.size());
    decodeOrRefuse(body, [](auto utf8) { return decodeCategories(utf8, QStringLiteral("live")); });
    decodeOrRefuse(body, decodeChannels);
    decodeOrRefuse(body, decodeVodItems);
    decodeOrRefuse(body, decodeSeriesItems);
    return 0;
}
