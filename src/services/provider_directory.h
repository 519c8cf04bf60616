#pragma once

#include "models/provider_config.h"

#include <QByteArray>
#include <QList>

namespace velmora {

// The providers of a directory answer (UTF-8) in the order given; none when "success" is not true.
// Throws when the answer is not JSON, not an object, or its provider list or an entry is malformed.
[[nodiscard]] QList<ProviderConfig> readProviderDirectory(const QByteArray &utf8);

} // namespace velmora
