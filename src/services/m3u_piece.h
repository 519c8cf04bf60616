#pragma once

#include "services/m3u_parser.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

// Group titles by their UTF-8 bytes, so known groups are found without building a text.
struct GroupTitleHash
{
    using is_transparent = void;
    size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
};
using GroupIndex = std::unordered_map<std::string, qsizetype, GroupTitleHash, std::equal_to<>>;

// The entries of a stretch of a playlist that starts at an #EXTINF line (or the body's start), read
// on their own: a big playlist is read in such pieces side by side and joined in playlist order.
// Positions are the piece's own; ids are plain, the repeat numbers ("_2", ...) being a matter of the
// whole playlist.
struct M3UPiece
{
    ChannelList::Builder channels;
    std::vector<std::uint32_t> idHashes;  // M3UEntryIndex::hashOf each entry's plain id
    QList<M3UGroup> groups;  // in order of first appearance in the piece
    std::vector<TextRef> groupTexts;  // the stored title of each group
    GroupIndex groupIndex;
    std::array<TextRef, 3> typeTexts;  // "live", "movie", "series"
    QStringList guideAddresses;
};

// Reads the lines of one piece (the line reader, m3u_parser.cpp).
[[nodiscard]] M3UPiece readM3UPiece(std::string_view utf8);

// The playlist the pieces make in their order, exactly as one reading of their bodies one after
// another: entries, texts in one arena, groups in order of first appearance, ids numbered in
// playlist order.
[[nodiscard]] M3UPlaylist joinM3UPieces(std::vector<M3UPiece> pieces);

} // namespace velmora
