/*
 * Reads and writes the player's volume and mute through QSettings; both functions share the two
 * keys below, so what one stores the other finds.
 */
#include "widgets/volume_memory.h"

#include <QSettings>

#include <algorithm>

namespace velmora {

namespace {

const char *const volumeKey = "player/volume";
const char *const mutedKey = "player/muted";

} // namespace

PlayerVolume rememberedVolume()
{
    const QSettings settings;
    PlayerVolume volume;
    bool isNumber = false;
    const int percent = settings.value(volumeKey).toInt(&isNumber);
    // A missing or non-numeric value keeps the default of 100; a stored 250 becomes 100.
    if (isNumber)
        volume.percent = std::clamp(percent, 0, 100);
    volume.muted = settings.value(mutedKey, false).toBool();
    return volume;
}

void rememberVolume(const PlayerVolume &volume)
{
    QSettings settings;
    settings.setValue(volumeKey, volume.percent);
    settings.setValue(mutedKey, volume.muted);
}

} // namespace velmora
