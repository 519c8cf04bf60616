#include "widgets/mpv_track_list.h"

#include <QVariantMap>

#include <mpv/client.h>

namespace velmora {

namespace {

QVariant valueOf(const mpv_node &node)
{
    switch (node.format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_INT64:
        return QVariant::fromValue(node.u.int64);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    default:
        return {};
    }
}

QVariantMap trackFromNode(const mpv_node &node)
{
    static const QStringList wanted{"id", "type", "title", "lang", "selected"};
    QVariantMap track;
    const mpv_node_list *members = node.u.list;
    for (int i = 0; i < members->num; ++i) {
        const QString key = QString::fromUtf8(members->keys[i]);
        if (wanted.contains(key))
            track.insert(key, valueOf(members->values[i]));
    }
    return track;
}

} // namespace

QVariantList trackListFromNode(const mpv_node &node)
{
    QVariantList tracks;
    if (node.format != MPV_FORMAT_NODE_ARRAY)
        return tracks;
    for (int i = 0; i < node.u.list->num; ++i) {
        const mpv_node &entry = node.u.list->values[i];
        if (entry.format == MPV_FORMAT_NODE_MAP)
            tracks.append(trackFromNode(entry));
    }
    return tracks;
}

} // namespace velmora
