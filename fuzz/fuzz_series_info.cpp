// A series-info answer through the reader the playlist service uses (tolerant decode, then the
// episodes by season). An answer refused with an exception is handled by the service (a log line,
// an empty list); only a crash is a finding.
#include "quiet_log.h"
#include "services/xtream_service.h"

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceConsoleLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace velmora;
    try {
        (void)XtreamPlaylistService::readSeriesInfo(
            QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const std::exception &) {
    }
    return 0;
}
