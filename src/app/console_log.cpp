#include "app/console_log.h"

#include <cstdio>

namespace velmora {

ConsoleLog &ConsoleLog::instance()
{
    static ConsoleLog log;
    return log;
}

void ConsoleLog::write(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    Q_EMIT instance().lineWritten(line);
}

} // namespace velmora
