// A provider directory answer through its reader, and each provider through what a login does
// with it: its colours are read, and its record is stored and must read back unchanged.
#include "services/provider_directory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace velmora;
    QList<ProviderConfig> providers;
    try {
        providers = readProviderDirectory(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const std::exception &) {
        return 0;  // refused: the service logs it and lists no providers
    }
    for (const ProviderConfig &provider : providers) {
        (void)provider.accentColor();
        (void)readProviderColor(provider.secondaryColor());
        const auto stored = nlohmann::ordered_json::parse(provider.toJson().dump());
        if (!(ProviderConfig::fromJson(stored) == provider))
            std::abort();
    }
    return 0;
}
