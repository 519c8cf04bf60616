/*
 * Drops expired channels from the four guide maps together, so none keeps data another has lost. A
 * guide whose age equals the validity stays.
 */
#include "screens/player/epg_cache.h"

#include "app/clock.h"
#include "app/console_log.h"
#include "screens/player/player_screen_state.h"

namespace velmora {

void EpgCache::_cleanOldEpgCache()
{
    auto &fields = m_owner.fields();
    const qint64 now = Clock::nowMs();
    const qint64 validityMs = qint64(fields.epgCacheValidity.count()) * 1000;
    QStringList expired;
    for (auto it = fields.epgCacheTimes.cbegin(); it != fields.epgCacheTimes.cend(); ++it) {
        if (now - it.value() > validityMs)
            expired.append(it.key());
    }
    // Removal waits until the scan is over because it would invalidate the iterator.
    for (const QString &channelId : expired) {
        fields.epgCache.remove(channelId);
        fields.epgCacheTimes.remove(channelId);
        fields.programsByChannel.remove(channelId);
        fields.currentProgramByChannel.remove(channelId);
        logLine(QStringLiteral("🧹 Cache EPG limpo para canal: %1").arg(channelId));
    }
}

} // namespace velmora
