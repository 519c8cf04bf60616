#include "mpv_item.h"

#include "frame_notifier.h"
#include "mpv_renderer.h"

namespace velmora {

MpvItem::MpvItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_controller(std::make_unique<MpvController>()),
      m_notifier(std::make_shared<FrameNotifier>(this))
{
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
