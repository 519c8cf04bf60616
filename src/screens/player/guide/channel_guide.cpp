/*
 * Forwards each read to the owning guide with the stored channel id and keeps no programme data,
 * so views get the current state. EpgGuide emits changed() on these objects when it repaints.
 */
#include "screens/player/guide/channel_guide.h"

#include "screens/player/guide/epg_guide.h"

#include <utility>

namespace velmora {

ChannelGuide::ChannelGuide(const EpgGuide &guide, QString channelId, QObject *parent)
    : QObject(parent), m_guide(guide), m_channelId(std::move(channelId))
{
}

bool ChannelGuide::hasGuide() const
{
    return m_guide.hasGuide(m_channelId);
}

QVariantMap ChannelGuide::onAir() const
{
    return m_guide.currentProgramView(m_channelId);
}

QVariantMap ChannelGuide::next() const
{
    return m_guide.nextProgramView(m_channelId);
}

QVariantMap ChannelGuide::coming() const
{
    return m_guide.comingProgramView(m_channelId);
}

} // namespace velmora
