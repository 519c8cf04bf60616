#pragma once

#include <QObject>
#include <QString>

#include <cstdio>

namespace velmora {

// The user-facing console log: one Portuguese line per event on standard output, flushed per line.
// Other programs read these lines, so callers pass the exact texts. Never pass a password or a
// stream URL. Every line passes Redaction, which masks the credentials of an address such as a
// playlist URL or a failure text. Tests observe the lines as written through lineWritten.
class ConsoleLog : public QObject
{
    Q_OBJECT
public:
    static ConsoleLog &instance();
    static void write(const QString &text);
    // Where the lines go: standard output unless a benchmark keeps its own report there.
    static void redirect(std::FILE *stream);

Q_SIGNALS:
    void lineWritten(const QString &line);

private:
    ConsoleLog() = default;
};

// Shorthand used everywhere a Part quotes a log line.
inline void logLine(const QString &line) { ConsoleLog::write(line); }

} // namespace velmora
