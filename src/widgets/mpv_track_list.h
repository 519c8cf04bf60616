#pragma once

#include <QVariantList>

struct mpv_node;

namespace velmora {

// mpv's track-list as maps with id, type ("audio", "sub", "video"), title, lang and selected,
// the form the track menu binds to.
[[nodiscard]] QVariantList trackListFromNode(const mpv_node &node);

} // namespace velmora
