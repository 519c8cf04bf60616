#pragma once

#include <QChar>

namespace velmora {

// Character classes as the providers' text rules are written (regular-expression semantics):
// \d and \w are ASCII-only, \s includes the Unicode spaces and the byte-order mark.

[[nodiscard]] inline bool isPatternDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

[[nodiscard]] inline bool isPatternWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || isPatternDigit(c) || u == '_';
}

[[nodiscard]] inline bool isPatternSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r' || u == ' ' || u == 0xA0
        || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F
        || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

} // namespace velmora
