#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class VideoPlayerWidget;

// The stable handle through which the owning screen reaches its video component: the component
// registers itself on creation and leaves on destruction, so the screen's reference never
// dangles. The component lives as long as the screen, but counts as shown (and is reached through
// currentWidget) only while it has an address to play.
class PlayerKey : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("widgets/video_player_widget.h")
    Q_PROPERTY(velmora::VideoPlayerWidget *currentWidget READ currentWidget NOTIFY currentWidgetChanged)
public:
    explicit PlayerKey(QObject *parent = nullptr) : QObject(parent) {}

    // The component while it plays something (or prepares to), else none.
    [[nodiscard]] VideoPlayerWidget *currentWidget() const;
    // The registered component whether it plays or not.
    [[nodiscard]] VideoPlayerWidget *component() const;

    void attach(VideoPlayerWidget *widget);
    void detach(VideoPlayerWidget *widget);

Q_SIGNALS:
    void currentWidgetChanged();

private:
    QPointer<VideoPlayerWidget> m_widget;
    QMetaObject::Connection m_urlConnection;
};

} // namespace velmora
