#pragma once

namespace velmora {

class PlayerScreenState;

// The guide cache of the main screen: cached guides expire after the screen's validity.
class EpgCache
{
public:
    explicit EpgCache(PlayerScreenState &owner) : m_owner(owner) {}

    // Drops the guides cached longer than the validity ago; no redraw, the views catch up later.
    void _cleanOldEpgCache();

private:
    PlayerScreenState &m_owner;
};

} // namespace velmora
