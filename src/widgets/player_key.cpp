#include "player_key.h"

#include "video_player_widget.h"

namespace velmora {

VideoPlayerWidget *PlayerKey::currentWidget() const
{
    return m_widget.data();
}

void PlayerKey::attach(VideoPlayerWidget *widget)
{
    if (m_widget == widget)
        return;
    m_widget = widget;
    Q_EMIT currentWidgetChanged();
}

void PlayerKey::detach(VideoPlayerWidget *widget)
{
    // A newer component may already have taken the key.
    if (m_widget != widget)
        return;
    m_widget = nullptr;
    Q_EMIT currentWidgetChanged();
}

} // namespace velmora
