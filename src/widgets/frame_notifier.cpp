/*
 * Passes calls from the render and mpv threads to the item as queued calls, with one mutex
 * guarding the pointer.
 */
#include "widgets/frame_notifier.h"

#include "widgets/mpv_item.h"

#include <QMetaObject>

namespace velmora {

void FrameNotifier::detach()
{
    // Waits for a call that is just posting; once this returns, none can reach the item's pointer
    // here.
    std::lock_guard lock(m_mutex);
    m_item = nullptr;
}

void FrameNotifier::requestUpdate()
{
    std::lock_guard lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, &QQuickItem::update, Qt::QueuedConnection);
}

void FrameNotifier::frameRendered()
{
    std::lock_guard lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, &MpvItem::frameRendered, Qt::QueuedConnection);
}

void FrameNotifier::renderContextReady()
{
    std::lock_guard lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(
            m_item, [item = m_item] { item->controller().setRenderReady(); }, Qt::QueuedConnection);
}

} // namespace velmora
