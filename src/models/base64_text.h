#pragma once

#include <QString>
#include <optional>

namespace velmora {

// Providers send some titles and descriptions base64-encoded; these rules decide when to show the
// decoded text. All of them use strict standard base64 (padding required) and strict UTF-8.

// The decoded text, or nothing when the text is not strict base64 of valid UTF-8.
[[nodiscard]] std::optional<QString> decodeStrictBase64(const QString &text);

// Episode titles and plots: replaced only by a decoding of more than three characters.
[[nodiscard]] QString decodeEpisodeBase64(const QString &text);

// Guide texts: like the episode rule, and the decoding must also look like readable text
// (no U+FFFD, at least one letter, digit or white space).
[[nodiscard]] QString decodeGuideBase64(const QString &text);

} // namespace velmora
