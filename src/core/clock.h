#pragma once

#include <QDateTime>
#include <functional>

namespace velmora {

// The one source of "now" for guide times, cache ages and stored timestamps, so tests can pin it.
class Clock
{
public:
    [[nodiscard]] static QDateTime now();          // local time
    [[nodiscard]] static qint64 nowMs();           // milliseconds since the Unix epoch

    // Tests replace the source; an empty function restores the system clock.
    static void setSource(std::function<QDateTime()> source);
};

} // namespace velmora
