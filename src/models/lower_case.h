#pragma once

#include <QString>

namespace velmora {

// QString::toLower with the same result, done in one pass for text within Latin-1 (nearly every
// catalogue name); other text goes through Qt's full Unicode mapping.
[[nodiscard]] QString lowerCased(const QString &text);

} // namespace velmora
