#pragma once

#include "main_screen_app.h"

#include <QString>
#include <Qt>

class QQuickItem;

// What a user does in the program's window, for UI tests that go through it as a person would: look
// items up by objectName, click them, type into them, and wait for the main screen of a provider.
// The waiting steps give up after 20 s and return false, for the test to QVERIFY.
class WindowSteps
{
public:
    explicit WindowSteps(const MainScreenApp &app) : m_app(app) {}

    [[nodiscard]] QQuickItem *item(const QString &name) const;
    // The one shown: the portrait app bar holds a badge menu of its own, hidden in a wide window.
    [[nodiscard]] QQuickItem *shownItem(const QString &name) const;
    // Items and popups alike (a popup is no item, but has "visible").
    [[nodiscard]] bool shows(const QString &name) const;
    [[nodiscard]] QString text(const QString &name) const;

    // A click in the middle of the item shown under that name, once there is one.
    [[nodiscard]] bool click(const QString &name) const;
    [[nodiscard]] bool click(const QQuickItem *target) const;
    // Key by key, as the user types it, into what has the focus.
    void type(const QString &text) const;
    // As a remote's keys come: a key code with no text, spaced as the TV navigation wants them.
    void remote(Qt::Key key) const;
    // A click into the named field, then the text typed into it.
    [[nodiscard]] bool fill(const QString &name, const QString &text) const;

    // The main screen of the provider with this name, its catalogue loaded (the screen of the one
    // shown before may still be on its way out).
    [[nodiscard]] bool waitForMainScreenOf(const QString &name) const;
    // Opens the header's provider switcher by a click on the badge and picks the named entry.
    [[nodiscard]] bool pickInBadgeMenu(const QString &entry) const;
    // The live favourites of the provider shown.
    [[nodiscard]] int liveFavouriteCount() const;

private:
    const MainScreenApp &m_app;
};
