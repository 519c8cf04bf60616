#pragma once

#include "widgets/mpv_controller.h"

#include <QQuickFramebufferObject>

#include <memory>

struct mpv_render_context;

namespace velmora {

class FrameNotifier;

// Lives on the render thread with the GL context current. Owns the render context and a share of
// the player handle, so the context is freed before the player can be destroyed. Draws black
// instead of mpv's picture while no source has shown its first picture (after a stop, while a new
// source loads), so a previous source's last frame never lingers.
class MpvRenderer : public QQuickFramebufferObject::Renderer
{
public:
    MpvRenderer(MpvHandle handle, std::shared_ptr<FrameNotifier> notifier);
    ~MpvRenderer() override;

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;

private:
    void createContext();
    void clearToBlack();

    MpvHandle m_handle;
    std::shared_ptr<FrameNotifier> m_notifier;
    mpv_render_context *m_context{nullptr};
    bool m_showPicture{false};
    bool m_pictureShown{false};
};

} // namespace velmora
