#pragma once

#include "epg_test_host.h"
#include "platform/wake_lock.h"
#include "screens/player/guide/epg_guide.h"
#include "screens/player/library/personal_lists.h"
#include "screens/player/playback/full_screen.h"
#include "screens/player/playback/playback_flow.h"
#include "services/preferences.h"
#include "widgets/player_key.h"

#include <memory>

// The playback flow and the real parts below it, made as the main screen makes them but without
// the screen: the parts' own tests build the part they test on top of these. The personal lists
// use the real preferences store of the test program (see isolatePreferences()) and, as the screen
// wires them, learn which series plays.
struct PlaybackParts
{
    velmora::PlayerKey playerKey;
    velmora::PersonalLists personalLists;
    EpgTestHost guideHost;
    velmora::EpgGuide guide{guideHost};
    velmora::FullScreenMode fullScreen;
    velmora::WakeLock wakeLock;
    velmora::PlaybackFlow playback{{playerKey, personalLists, guide, fullScreen, wakeLock}};

    PlaybackParts()
    {
        personalLists.usePreferences(std::make_unique<velmora::Preferences>(testStorageKey()));
        QObject::connect(&playback, &velmora::PlaybackFlow::playingEpisodeChanged, &personalLists,
                         [this] { personalLists.setPlayingSeries(playback.currentSeries()); });
    }
};
