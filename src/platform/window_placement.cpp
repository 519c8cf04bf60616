#include "platform/window_placement.h"

#include "core/settings.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace velmora {

namespace {

// A place on some screen: a monitor that is gone must not leave the window out of sight.
bool isOnAScreen(const QRect &geometry)
{
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen *screen) { return screen->availableGeometry().intersects(geometry); });
}

void restore(QQuickWindow &window)
{
    const Settings settings;
    const QRect geometry = settings.windowGeometry();
    if (geometry.isValid() && isOnAScreen(geometry))
        window.setGeometry(geometry);
    if (settings.windowMaximized())
        window.setVisibility(QWindow::Maximized);
}

bool isPlain(QWindow::Visibility visibility)
{
    return visibility == QWindow::Windowed || visibility == QWindow::AutomaticVisibility;
}

// Follows the window while it lives and writes its last placement when it goes. Only a plain
// (windowed) geometry is kept: a maximised or full-screen one says nothing of the normal size.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    explicit WindowPlacement(QQuickWindow &window) : QObject(&window), m_window(window)
    {
        // A window that comes back maximised keeps the plain geometry it was given first.
        m_geometry = window.geometry();
        noteGeometry();
        for (const auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
            connect(&window, signal, this, &WindowPlacement::noteGeometry);
        connect(&window, &QWindow::visibilityChanged, this, &WindowPlacement::noteVisibility);
    }

    ~WindowPlacement() override
    {
        Settings settings;
        if (m_geometry.isValid())
            settings.setWindowGeometry(m_geometry);
        settings.setWindowMaximized(m_maximized);
    }

    [[nodiscard]] QSize plainSize() const { return m_geometry.size(); }

private:
    void noteGeometry()
    {
        if (isPlain(m_window.visibility()))
            m_geometry = m_window.geometry();
    }

    void noteVisibility(QWindow::Visibility visibility)
    {
        // Full screen belongs to the player, not to the window's placement.
        if (visibility == QWindow::Maximized || visibility == QWindow::Windowed)
            m_maximized = visibility == QWindow::Maximized;
    }

    QQuickWindow &m_window;
    QRect m_geometry;
    bool m_maximized{false};
};

} // namespace

void keepWindowPlacement(QQuickWindow &window, bool sizeGiven)
{
    if (!sizeGiven)
        restore(window);
    new WindowPlacement(window);
}

QSize normalWindowSize(const QWindow &window)
{
    const auto *placement = window.findChild<WindowPlacement *>(QString(), Qt::FindDirectChildrenOnly);
    if (isPlain(window.visibility()) || !placement || placement->plainSize().isEmpty())
        return window.size();
    return placement->plainSize();
}

} // namespace velmora

#include "window_placement.moc"
