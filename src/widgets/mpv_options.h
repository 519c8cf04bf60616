#pragma once

struct mpv_handle;

namespace velmora {

// Options that must be set before mpv_initialize: embedding, network resilience, silence of
// everything mpv would otherwise do on its own (keys, OSC, terminal, config, scripts), and what a
// stream may reach: verified TLS and only network protocols inside libavformat.
// VELMORA_MPV_AO overrides the audio output (tests use "null").
void applyMpvOptions(mpv_handle *handle);

} // namespace velmora
