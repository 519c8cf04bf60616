#pragma once

#include "screens/player/guide/epg_guide_host.h"
#include "services/xtream_service.h"

#include "demo_provider.h"
#include "screen_test_env.h"

#include <memory>

// Stands in for the main screen, which owns the guide in the product but is built as its own
// concern: plain fields over a real playlist service.
class EpgTestHost : public velmora::EpgGuideHost
{
public:
    std::shared_ptr<velmora::IPlaylistService> service;
    bool mounted{true};
    QString contentId;
    velmora::ContentType contentType{velmora::ContentType::None};
    QList<velmora::Channel> channels;

    std::shared_ptr<velmora::IPlaylistService> playlistService() const override { return service; }
    bool isMounted() const override { return mounted; }
    QString providerStorageKey() const override { return testStorageKey(); }
    QString currentContentId() const override { return contentId; }
    velmora::ContentType currentContentType() const override { return contentType; }
    velmora::ChannelList liveChannels() const override { return velmora::ChannelList(channels); }
    velmora::ChannelList gridChannels() const override { return liveChannels(); }

    // As if the screen were playing the live channel.
    void play(const velmora::Channel &channel)
    {
        contentType = velmora::ContentType::Live;
        contentId = channel.id;
    }

    // A host over the demo provider's Xtream API with the given live channels.
    static std::unique_ptr<EpgTestHost> overXtream(const DemoProvider &provider, QList<velmora::Channel> channels)
    {
        auto host = std::make_unique<EpgTestHost>();
        host->service = std::make_unique<velmora::XtreamPlaylistService>(
            provider.baseUrl(), DemoProvider::username, DemoProvider::password);
        host->channels = std::move(channels);
        return host;
    }
};
