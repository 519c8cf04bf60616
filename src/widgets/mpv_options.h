#pragma once

struct mpv_handle;

namespace velmora {

// Options that must be set before mpv_initialize: embedding, network resilience, and silence
// of everything mpv would otherwise do on its own (keys, OSC, terminal, scripts).
// VELMORA_MPV_AO overrides the audio output (tests use "null").
void applyMpvOptions(mpv_handle *handle);

} // namespace velmora
