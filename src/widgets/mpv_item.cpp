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
    // The renderer makes its render context at the next frame.
    connect(m_controller.get(), &MpvController::playerCreated, this, &QQuickItem::update);
}

MpvItem::~MpvItem()
{
    m_notifier->detach();
}

QQuickFramebufferObject::Renderer *MpvItem::createRenderer() const
{
    return new MpvRenderer(m_controller->handle(), m_notifier);
}

} // namespace velmora
