#pragma once

#include "services/m3u_parser.h"

#include <QString>
#include <array>
#include <map>
#include <string>
#include <utility>

// The first way two parsed playlists differ, or the empty text when they are the same: every field
// of every entry (an absent text apart from an empty one), the texts entries share (a group's
// title, a type word) stored once, the groups with their entries, the guides and the ids' index.
// The tests and the fuzz target compare a playlist read in pieces with the one reading.
inline QString m3uPlaylistDifference(const velmora::M3UPlaylist &a, const velmora::M3UPlaylist &b)
{
    using Record = velmora::Channel::Record;
    const auto utf8 = [](std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); };
    static constexpr std::array fields{&Record::id, &Record::name, &Record::url, &Record::logo, &Record::group,
                                       &Record::category, &Record::streamType, &Record::streamId, &Record::guideId,
                                       &Record::catchupMode, &Record::catchupSource};
    if (a.channels.size() != b.channels.size())
        return QStringLiteral("%1 entries against %2").arg(a.channels.size()).arg(b.channels.size());
    for (const velmora::M3UPlaylist *playlist : {&a, &b}) {
        const velmora::ChannelList &entries = playlist->channels;
        std::map<std::pair<bool, std::string>, velmora::TextRef> shared;  // (type word?, text)
        for (qsizetype entry = 0; entry < entries.size(); ++entry) {
            const Record &record = entries.record(entry);
            if (!(record.category == record.group))
                return QStringLiteral("entry %1: its category is not its group's title").arg(entry);
            for (const bool type : {false, true}) {
                const velmora::TextRef text = type ? record.streamType : record.group;
                const auto [stored, added] = shared.emplace(std::pair(type, std::string(entries.view(text))), text);
                if (!added && !(stored->second == text))
                    return QStringLiteral("entry %1 holds its own copy of a shared text").arg(entry);
            }
        }
    }
    for (qsizetype entry = 0; entry < a.channels.size(); ++entry) {
        const Record &first = a.channels.record(entry), &second = b.channels.record(entry);
        for (size_t field = 0; field < fields.size(); ++field) {
            const velmora::TextRef one = first.*fields[field], other = second.*fields[field];
            if (one.isAbsent() != other.isAbsent() || a.channels.view(one) != b.channels.view(other))
                return QStringLiteral("entry %1, field %2: \"%3\" against \"%4\"")
                    .arg(entry)
                    .arg(field)
                    .arg(utf8(a.channels.view(one)), utf8(b.channels.view(other)));
        }
        if (first.archiveDays != second.archiveDays || first.isLive != second.isLive)
            return QStringLiteral("entry %1: archive days or live flag").arg(entry);
        const QString id = utf8(a.channels.view(first.id));
        if (a.entryWithId(id) != entry || b.entryWithId(id) != entry)
            return QStringLiteral("entry %1 not found by its id %2").arg(entry).arg(id);
    }
    if (a.groups.size() != b.groups.size())
        return QStringLiteral("%1 groups against %2").arg(a.groups.size()).arg(b.groups.size());
    for (qsizetype group = 0; group < a.groups.size(); ++group) {
        if (a.groups[group].title != b.groups[group].title || a.groups[group].entries != b.groups[group].entries)
            return QStringLiteral("group %1: %2 against %3").arg(group).arg(a.groups[group].title, b.groups[group].title);
    }
    if (a.guideAddresses != b.guideAddresses)
        return QStringLiteral("guides %1 against %2").arg(a.guideAddresses.join(u' '), b.guideAddresses.join(u' '));
    return {};
}
