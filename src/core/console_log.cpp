/*
 * Masks each line, writes it as UTF-8 and then signals the same masked text, so listeners never
 * get the raw one.
 */
#include "core/console_log.h"

#include "core/redaction.h"

#include <cstdio>

namespace velmora {

namespace {
std::FILE *output = stdout;
}

ConsoleLog &ConsoleLog::instance()
{
    static ConsoleLog log;
    return log;
}

void ConsoleLog::write(const QString &text)
{
    const QString line = Redaction::apply(text);
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), output);
    std::fputc('\n', output);
    std::fflush(output);
    Q_EMIT instance().lineWritten(line);
}

void ConsoleLog::redirect(std::FILE *stream)
{
    // The stream is not owned and must stay open while lines are written.
    output = stream;
}

} // namespace velmora
