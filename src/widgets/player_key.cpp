#include "widgets/player_key.h"

#include "widgets/video_player_widget.h"

namespace velmora {

VideoPlayerWidget *PlayerKey::currentWidget() const
{
    return m_widget && !m_widget->url().isEmpty() ? m_widget.data() : nullptr;
}

VideoPlayerWidget *PlayerKey::component() const
{
    return m_widget.data();
}

void PlayerKey::attach(VideoPlayerWidget *widget)
{
    if (m_widget == widget)
        return;
    disconnect(m_urlConnection);
    m_widget = widget;
    if (widget)
        m_urlConnection =
            connect(widget, &VideoPlayerWidget::urlChanged, this, &PlayerKey::currentWidgetChanged);
    Q_EMIT currentWidgetChanged();
}

void PlayerKey::detach(VideoPlayerWidget *widget)
{
    // A newer component may already have taken the key.
    if (m_widget != widget)
        return;
    disconnect(m_urlConnection);
    m_widget = nullptr;
    Q_EMIT currentWidgetChanged();
}

} // namespace velmora
