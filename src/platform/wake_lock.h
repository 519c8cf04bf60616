#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// Keeps the display awake while active, through the desktop's org.freedesktop.ScreenSaver
// service. Each instance holds its own inhibition, so the player and the screen can drive theirs
// independently. Without the service it logs a diagnostic and stays harmless.
class WakeLock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
public:
    explicit WakeLock(QObject *parent = nullptr);
    ~WakeLock() override;

    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    Q_INVOKABLE void enable() { setActive(true); }
    Q_INVOKABLE void disable() { setActive(false); }

    // The cookie of the inhibition the service granted, 0 while none is held.
    [[nodiscard]] uint cookie() const { return m_cookie; }

Q_SIGNALS:
    void activeChanged();
    void cookieChanged();

private:
    void inhibit();
    void release();

    uint m_cookie{0};
    bool m_active{false};
    bool m_requestPending{false};
};

} // namespace velmora
