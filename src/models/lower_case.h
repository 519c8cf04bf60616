#pragma once

#include <QString>

namespace velmora {

// QString::toLower with the same result, done in one pass for text within Latin-1 (nearly every
// catalogue name); other text goes through Qt's full Unicode mapping.
[[nodiscard]] QString lowerCased(const QString &text);

// The lower-cased text with every space as "_", the key form of M3U names, in one pass. `room` more
// characters are reserved, so a key that is extended (an entry id) grows without a copy.
[[nodiscard]] QString underscoredLowerCase(const QString &text, qsizetype room = 0);

} // namespace velmora
