#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class VideoPlayerWidget;

// The stable handle through which the owning screen reaches its video component while it is
// shown: the component registers itself on creation and leaves on destruction, so the screen's
// reference survives rebuilds and never dangles.
class PlayerKey : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("video_player_widget.h")
    Q_PROPERTY(velmora::VideoPlayerWidget *currentWidget READ currentWidget NOTIFY currentWidgetChanged)
public:
    explicit PlayerKey(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] VideoPlayerWidget *currentWidget() const;

    void attach(VideoPlayerWidget *widget);
    void detach(VideoPlayerWidget *widget);

Q_SIGNALS:
    void currentWidgetChanged();

private:
    QPointer<VideoPlayerWidget> m_widget;
};

} // namespace velmora
