#pragma once

#include <QtGlobal>

#include <span>
#include <string_view>

namespace velmora {

// The URL part of M3U entry ids: "_" and FNV-1a of the entry's URL as 16 hex digits. Stored
// favourites and resume entries hold these ids, so the form never changes.
constexpr size_t m3uIdSuffixSize = 17;

// FNV-1a of each text (stable across runs and machines, unlike qHash). The hash is serial within a
// text but independent across texts, so texts are hashed side by side to keep the multiplier busy.
void fnv1aHashes(std::span<const std::string_view> texts, std::span<quint64> hashes);

// Writes the m3uIdSuffixSize characters of the suffix for a URL hash at to.
void writeM3UIdSuffix(char *to, quint64 urlHash);

} // namespace velmora
