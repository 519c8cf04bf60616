#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// What a stream that failed to open tells the user, in Portuguese: the cause read from the error
// lines mpv and FFmpeg wrote while opening it (not found, refused connection, unknown server,
// untrusted certificate, ...), else from mpv's own error.
[[nodiscard]] QString playbackFailureText(const QStringList &errorLines, const QString &mpvError);

} // namespace velmora
