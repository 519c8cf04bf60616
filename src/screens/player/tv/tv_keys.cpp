#include "screens/player/tv/tv_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace velmora {

LogicalKey logicalKeyFromQt(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up:
    case Qt::Key_ChannelUp:
        return LogicalKey::ArrowUp;
    case Qt::Key_Down:
    case Qt::Key_ChannelDown:
        return LogicalKey::ArrowDown;
    case Qt::Key_Left:
        return LogicalKey::ArrowLeft;
    case Qt::Key_Right:
        return LogicalKey::ArrowRight;
    case Qt::Key_Select:
        return LogicalKey::Select;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return LogicalKey::Enter;
    case Qt::Key_Space:
        return LogicalKey::Space;
    case Qt::Key_Back:
        return LogicalKey::GoBack;
    case Qt::Key_Escape:
        return LogicalKey::Escape;
    case Qt::Key_Backspace:
        return LogicalKey::Backspace;
    case Qt::Key_MediaTogglePlayPause:
        return LogicalKey::MediaPlayPause;
    case Qt::Key_MediaPlay:
    case Qt::Key_Play:
        return LogicalKey::MediaPlay;
    case Qt::Key_MediaPause:
        return LogicalKey::MediaPause;
    default:
        return LogicalKey::Other;
    }
}

QString logicalKeyName(LogicalKey key)
{
    switch (key) {
    case LogicalKey::ArrowUp: return QStringLiteral("ArrowUp");
    case LogicalKey::ArrowDown: return QStringLiteral("ArrowDown");
    case LogicalKey::ArrowLeft: return QStringLiteral("ArrowLeft");
    case LogicalKey::ArrowRight: return QStringLiteral("ArrowRight");
    case LogicalKey::Select: return QStringLiteral("Select");
    case LogicalKey::Enter: return QStringLiteral("Enter");
    case LogicalKey::Space: return QStringLiteral("Space");
    case LogicalKey::GoBack: return QStringLiteral("GoBack");
    case LogicalKey::Escape: return QStringLiteral("Escape");
    case LogicalKey::Backspace: return QStringLiteral("Backspace");
    case LogicalKey::MediaPlayPause: return QStringLiteral("MediaPlayPause");
    case LogicalKey::MediaPlay: return QStringLiteral("MediaPlay");
    case LogicalKey::MediaPause: return QStringLiteral("MediaPause");
    case LogicalKey::Other: break;
    }
    return {};
}

TvKeyEvent tvKeyEventFrom(const QKeyEvent &event)
{
    const LogicalKey key = logicalKeyFromQt(event.key());
    QString name = logicalKeyName(key);
    if (name.isEmpty())
        name = QKeySequence(event.key()).toString(QKeySequence::PortableText);
    if (name.isEmpty())
        name = QStringLiteral("Unidentified");
    return {key, name, event.type() == QEvent::KeyPress, event.isAutoRepeat()};
}

bool isSelectKey(LogicalKey key)
{
    return key == LogicalKey::Select || key == LogicalKey::Enter || key == LogicalKey::Space;
}

bool isBackKey(LogicalKey key)
{
    return key == LogicalKey::GoBack || key == LogicalKey::Escape || key == LogicalKey::Backspace;
}

bool isArrowKey(LogicalKey key)
{
    return key == LogicalKey::ArrowUp || key == LogicalKey::ArrowDown || isSeekKey(key);
}

bool isSeekKey(LogicalKey key)
{
    return key == LogicalKey::ArrowLeft || key == LogicalKey::ArrowRight;
}

} // namespace velmora
