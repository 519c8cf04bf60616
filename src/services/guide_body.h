#pragma once

#include "services/gzip_inflater.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

// The body of a guide download as the XMLTV reader wants it: gzip undone, told apart by its first
// bytes. The download asks for gzip itself, so the network layer hands the Content-Encoding over
// untouched and it is inflated here, on the reading thread, instead of on the UI thread; a ".gz"
// file sent with that encoding is two layers, and both are undone. Each layer inflates to at most
// maxInflatedBytes.
class GuideBody
{
public:
    using Sink = std::function<void(std::string_view)>;

    GuideBody(Sink sink, std::uint64_t maxInflatedBytes, int gzipLayers = 2);

    void feed(std::string_view bytes);
    // The body has ended; throws Failure when a gzip layer was cut off.
    void finish();

private:
    Sink m_sink;
    std::uint64_t m_maxInflatedBytes;
    int m_gzipLayers;
    std::unique_ptr<GuideBody> m_inflated; // what the inflater hands on goes through the next layer
    std::unique_ptr<GzipInflater> m_inflater;
    std::string m_start;
    bool m_decided{false};
};

} // namespace velmora
