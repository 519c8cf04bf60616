/*
 * Holds the channel to display and hides it again through a single-shot timer that each show
 * restarts.
 */
#include "screens/player/zapping/channel_banner.h"

#include "screens/player/common/screen_timings.h"

namespace velmora {

ChannelBanner::ChannelBanner(QObject *parent) : QObject(parent)
{
    m_hideTimer.setSingleShot(true);
    m_hideTimer.callOnTimeout(this, &ChannelBanner::hide);
}

void ChannelBanner::show(const Channel &channel)
{
    m_channel = channel;
    // Announced even while the banner is up, so a further zap swaps the channel without hiding it
    // first.
    Q_EMIT channelChanged();
    setShown(true);
    m_hideTimer.start(ScreenTimings::current().channelBanner);
}

void ChannelBanner::hide()
{
    m_hideTimer.stop();
    setShown(false);
}

void ChannelBanner::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}

} // namespace velmora
