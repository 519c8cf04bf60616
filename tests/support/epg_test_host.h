#pragma once

#include "screens/player/epg_guide_host.h"
#include "services/i_playlist_service.h"

#include <memory>

// Stands in for the main screen, which owns the guide in the product but is built as its own
// concern: plain fields over a real playlist service, and a count of the redraws asked for.
class EpgTestHost : public velmora::EpgGuideHost
{
public:
    std::unique_ptr<velmora::IPlaylistService> service;
    bool mounted{true};
    QString contentId;
    QString contentType;
    QList<velmora::Channel> channels;
    int redraws{0};

    velmora::IPlaylistService *playlistService() const override { return service.get(); }
    bool isMounted() const override { return mounted; }
    QString currentContentId() const override { return contentId; }
    QString currentContentType() const override { return contentType; }
    QList<velmora::Channel> liveChannels() const override { return channels; }
    void redraw() override { ++redraws; }
};
