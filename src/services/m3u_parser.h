#pragma once

#include "models/channel.h"

#include <QHash>
#include <QList>
#include <string_view>

namespace velmora {

// The entries of one group title, as indexes into M3UPlaylist::channels (playlist order).
struct M3UGroup
{
    QString title;
    QList<qsizetype> entries;
};

// A parsed playlist: entries in playlist order, groups in order of first appearance, and the URL
// of every entry by its id.
struct M3UPlaylist
{
    QList<Channel> channels;
    QList<M3UGroup> groups;
    QHash<QString, QString> urlById;
};

// Parses an extended M3U body (UTF-8). A plain function so a big playlist can be parsed off the UI
// thread. Entry ids are stable across parses: the lower-cased, underscore-joined name, "_", a hash of
// the entry URL, and "_2", "_3", ... for exact repeats of an entry.
[[nodiscard]] M3UPlaylist parseM3UContent(std::string_view utf8);

} // namespace velmora
