#pragma once

namespace velmora {

// The player's volume and mute, as the user left them in the last run. Kept in the program's
// settings file under "player/volume" (0-100) and "player/muted".
struct PlayerVolume
{
    int percent{100};
    bool muted{false};
};

[[nodiscard]] PlayerVolume rememberedVolume();
void rememberVolume(const PlayerVolume &volume);

} // namespace velmora
