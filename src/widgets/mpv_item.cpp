#include "widgets/mpv_item.h"

#include "widgets/frame_notifier.h"
#include "widgets/mpv_renderer.h"

namespace velmora {

MpvItem::MpvItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_controller(std::make_unique<MpvController>()),
      m_notifier(std::make_shared<FrameNotifier>(this))
{
    // The renderer swaps between mpv's picture and black when this changes.
    connect(m_controller.get(), &MpvController::hasPictureChanged, this, &QQuickItem::update);
    // The renderer, with its framebuffer and mpv's render context, comes with the next frame.
    connect(m_controller.get(), &MpvController::playerCreated, this, &QQuickItem::update);
}

MpvItem::~MpvItem()
{
    m_notifier->detach();
}

QSGNode *MpvItem::updatePaintNode(QSGNode *node, UpdatePaintNodeData *data)
{
    // Nothing to draw until the player exists: while the user only browses, no renderer and no
    // framebuffer (some 3 MB for a 720p view). The GUI thread waits while this runs.
    if (!m_controller->isValid())
        return nullptr;
    return QQuickFramebufferObject::updatePaintNode(node, data);
}

QQuickFramebufferObject::Renderer *MpvItem::createRenderer() const
{
    return new MpvRenderer(m_controller->handle(), m_notifier);
}

} // namespace velmora
