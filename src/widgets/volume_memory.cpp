/*
 * Reads and writes the player's volume through Settings, limiting a stored percentage to 0-100 and
 * keeping the struct's default when none is stored.
 */
#include "widgets/volume_memory.h"

#include "core/settings.h"

#include <algorithm>

namespace velmora {

PlayerVolume rememberedVolume()
{
    const Settings settings;
    PlayerVolume volume;
    if (const auto percent = settings.volumePercent())
        volume.percent = std::clamp(*percent, 0, 100);
    volume.muted = settings.muted();
    return volume;
}

void rememberVolume(const PlayerVolume &volume)
{
    Settings().setVolume(volume.percent, volume.muted);
}

} // namespace velmora
