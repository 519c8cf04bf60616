#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velmora {

// QString::toLower with the same result, done in one pass for text within Latin-1 (nearly every
// catalogue name); other text goes through Qt's full Unicode mapping.
[[nodiscard]] QString lowerCased(const QString &text);

// The lower-cased text with every space as "_", the key form of M3U names, in one pass. `room` more
// characters are reserved, so a key that is extended (an entry id) grows without a copy.
[[nodiscard]] QString underscoredLowerCase(const QString &text, qsizetype room = 0);

// The same forms for UTF-8 text, appended to out as UTF-8: ASCII and Latin-1 letters (nearly every
// catalogue name) are mapped byte by byte and characters without case (emoji, marks) kept, anything
// else (or bytes that are no valid UTF-8) goes through the QString forms above, so both give the
// same texts.
void appendLowerCased(std::string &out, std::string_view utf8);
void appendUnderscoredLowerCase(std::string &out, std::string_view utf8);

} // namespace velmora
