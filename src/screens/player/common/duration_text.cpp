/*
 * Uses integer division and keeps a zero below the largest unit: 3605 seconds gives 1 hour, 0
 * minutes and 5 seconds, printed as "1h 0m 5s".
 */
#include "screens/player/common/duration_text.h"

namespace velmora {

QString _formatDuration(std::chrono::seconds duration)
{
    const qint64 total = duration.count();
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 - 60 * hours;
    const qint64 seconds = total - 60 * (total / 60);
    if (hours >= 1)
        return QStringLiteral("%1h %2m %3s").arg(hours).arg(minutes).arg(seconds);
    if (minutes >= 1)
        return QStringLiteral("%1m %2s").arg(minutes).arg(seconds);
    return QStringLiteral("%1s").arg(seconds);
}

} // namespace velmora
