#pragma once

#include "models/channel.h"
#include "services/m3u_entry_index.h"

#include <QList>
#include <QStringList>
#include <string_view>

namespace velmora {

// The entries of one group title, as indexes into M3UPlaylist::channels (playlist order).
struct M3UGroup
{
    QString title;
    QList<qsizetype> entries;
};

// A parsed playlist: entries in playlist order (their texts in one arena), groups in order of first
// appearance, and the entries by id.
struct M3UPlaylist
{
    ChannelList channels;
    QList<M3UGroup> groups;
    M3UEntryIndex ids;
    // The guides the #EXTM3U line names (url-tvg, x-tvg-url; several separated by commas), as written.
    QStringList guideAddresses;

    // The position of the entry with the id, or -1.
    [[nodiscard]] qsizetype entryWithId(const QString &id) const;
    // The URL of the entry with the id; the empty text when no entry has it.
    [[nodiscard]] QString urlOf(const QString &id) const;
};

// How a big playlist is read on several threads: cut at entries into pieces of at least
// minimumPieceBytes, at most maximumPieces of them.
struct M3UParseSplit
{
    size_t minimumPieceBytes{size_t(1) << 20};
    size_t maximumPieces{1};

    // Pieces of 1 MB or more, one for each of the processor's threads.
    [[nodiscard]] static M3UParseSplit forThisMachine();
    // How many pieces a body of that size is cut into at most.
    [[nodiscard]] size_t piecesFor(size_t bodyBytes) const;
};

// Parses an extended M3U body (UTF-8). A plain function so a big playlist can be parsed off the UI
// thread; a big one is read in pieces side by side, with the very result of one reading. Entry ids
// are stable across parses: the lower-cased, underscore-joined name, "_", a hash of the entry URL,
// and "_2", "_3", ... for exact repeats of an entry.
[[nodiscard]] M3UPlaylist parseM3UContent(std::string_view utf8);
[[nodiscard]] M3UPlaylist parseM3UContent(std::string_view utf8, M3UParseSplit split);

} // namespace velmora
