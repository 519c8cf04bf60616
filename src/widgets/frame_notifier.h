#pragma once

#include <mutex>

namespace velmora {

class MpvItem;

// Lets the renderer (render thread) and mpv's update callback (mpv thread) reach the item on the
// GUI thread for as long as it exists. The renderer can outlive the item, so the item detaches
// itself here on destruction; posted calls to a destroyed item are dropped by Qt.
class FrameNotifier
{
public:
    explicit FrameNotifier(MpvItem *item) : m_item(item) {}

    void detach();
    void requestUpdate();      // mpv has something new to draw
    void frameRendered();      // a video frame was drawn
    void renderContextReady(); // mpv can now open its video output

private:
    std::mutex m_mutex;
    MpvItem *m_item{nullptr};
};

} // namespace velmora
