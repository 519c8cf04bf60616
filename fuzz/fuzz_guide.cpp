// A short guide answer through the reader the playlist service uses, and the programme views the
// guide shows. The reader never throws: anything that escapes is a finding.
#include "quiet_log.h"
#include "services/xtream_service.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceConsoleLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace velmora;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const EpgProgram &program : XtreamPlaylistService::readShortEpg(text, QStringLiteral("1"))) {
        (void)program.progress();
        (void)program.timeRemaining();
        (void)program.timeRange();
    }
    return 0;
}
