/*
 * Drives the program's window with synthetic mouse and key events and reads back what it shows.
 * Items are looked up by name at each call, so no pointer outlives a screen that is rebuilt. The
 * composite steps rest on the simple ones: filling a field and picking a menu entry both begin
 * with a click by name, which waits for the item. Keys go to the window, so focus has to be in
 * place before typing.
 */
#include "window_steps.h"

#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screens/player/catalogue/catalogue.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/tv/tv_navigation.h"

#include <QQuickItem>
#include <QtTest>

namespace {

constexpr int waitMs = 20000;

} // namespace

QQuickItem *WindowSteps::item(const QString &name) const
{
    return qobject_cast<QQuickItem *>(m_app.named(name));
}

QQuickItem *WindowSteps::shownItem(const QString &name) const
{
    return findShownNamed(m_app.window(), name);
}

bool WindowSteps::shows(const QString &name) const
{
    return findFirst(m_app.window(), [&name](QObject *object) {
        auto *item = qobject_cast<QQuickItem *>(object);
        return object->objectName() == name &&
               (item ? item->isVisible() : object->property("visible").toBool());
    });
}

QString WindowSteps::text(const QString &name) const
{
    const QObject *found = m_app.named(name);
    return found ? found->property("text").toString() : QString();
}

bool WindowSteps::click(const QString &name) const
{
    return QTest::qWaitFor([&] { return shownItem(name) != nullptr; }, waitMs) && click(shownItem(name));
}

// A null target gives false without a click, so a failed lookup can be passed straight in.
bool WindowSteps::click(const QQuickItem *target) const
{
    if (!target)
        return false;
    QTest::mouseClick(m_app.window(), Qt::LeftButton, {}, centreOf(target));
    return true;
}

void WindowSteps::type(const QString &text) const
{
    // Characters outside Latin-1 become 0 here, so the text must stay within it.
    for (const QChar c : text)
        QTest::keyClick(m_app.window(), c.toLatin1());
}

void WindowSteps::remote(Qt::Key key) const
{
    // Waiting before the key rather than after also spaces the first one from whatever key came
    // earlier.
    QTest::qWait(velmora::TvNavigation::debounceMs + 10);
    QTest::sendKeyEvent(QTest::Click, m_app.window(), key, QString(), Qt::NoModifier);
}

bool WindowSteps::fill(const QString &name, const QString &text) const
{
    // The click alone is not enough: keys typed before the field has the focus would go elsewhere.
    if (!click(name) || !QTest::qWaitFor([&] { return shownItem(name)->hasActiveFocus(); }, waitMs))
        return false;
    type(text);
    return true;
}

bool WindowSteps::waitForMainScreenOf(const QString &name) const
{
    return QTest::qWaitFor(
        [&] {
            // Fetched anew on each poll, as there may be no state yet. An empty catalogue never
            // passes, since at least one item is required.
            const velmora::PlayerScreenState *state = m_app.state();
            return state && shows(QStringLiteral("playerScreen")) && state->provider().name() == name &&
                   !state->isLoading() && !state->catalogue().isLoadingContent() &&
                   state->catalogue().contentCount() > 0;
        },
        waitMs);
}

bool WindowSteps::pickInBadgeMenu(const QString &entry) const
{
    if (!click(QStringLiteral("providerBadge")) ||
        !QTest::qWaitFor([&] { return shows(QStringLiteral("providerSwitchMenu")) && shownItem(entry); },
                         waitMs))
        return false;
    // The menu's opening transition.
    QTest::qWait(300);
    return click(shownItem(entry));
}

int WindowSteps::liveFavouriteCount() const
{
    return int(m_app.state()->personalLists().favoritesByType().value(velmora::ContentType::Live).size());
}
