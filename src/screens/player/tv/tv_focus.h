#pragma once

#include "screens/player/tv/focus_area.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace velmora {

// Where the TV focus is on the main screen: the area (top bar, categories, content list, player
// and action bar), the index inside it, the index each area had when it was left, and
// the time of the last key that acted. The TV navigation and the screen's own operations both move
// it; the views draw their focus marks from it, each mark re-evaluated only when what it reads moves.
// It is also where the view and the navigation meet without C++ touching QML items: the view
// reports which part holds the keyboard focus and how big the two lists are, and handles the
// scrolling the navigation asks for.
class TvFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")
    Q_PROPERTY(bool isTvMode READ isTvMode NOTIFY isTvModeChanged)
    Q_PROPERTY(int area READ area NOTIFY areaChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)

public:
    // Parts of the screen that can hold the keyboard focus while the TV navigation runs.
    enum class FocusTarget { Screen, Search, Player };
    Q_ENUM(FocusTarget)
    // The two lists that follow the TV focus by scrolling.
    enum class ScrollList { Categories, Content };
    Q_ENUM(ScrollList)
    // Size of a shown list as laid out now.
    struct ListGeometry
    {
        double viewportHeight{0};
        double contentHeight{0};
    };

    using QObject::QObject;

    [[nodiscard]] bool isTvMode() const { return m_isTvMode; }
    [[nodiscard]] FocusArea::Area area() const { return m_area; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] const std::array<int, FocusArea::count> &areaIndices() const { return m_areaIndices; }
    [[nodiscard]] qint64 lastKeyEventMs() const { return m_lastKeyEventMs; }

    void setTvMode(bool tvMode);
    void setArea(FocusArea::Area area);
    void setIndex(int index);
    void moveTo(FocusArea::Area area, int index);
    void rememberIndex(FocusArea::Area area, int index) { m_areaIndices.at(area) = index; }
    void setLastKeyEventMs(qint64 ms) { m_lastKeyEventMs = ms; }

    // The view's reports: the part with the keyboard focus (none: -1), and a list's size while it
    // is shown.
    Q_INVOKABLE void reportKeyboardFocus(int target);
    Q_INVOKABLE void reportListGeometry(int list, bool shown, double viewportHeight, double contentHeight);
    [[nodiscard]] std::optional<FocusTarget> keyboardFocus() const { return m_keyboardFocus; }
    [[nodiscard]] std::optional<ListGeometry> listGeometry(ScrollList list) const;

Q_SIGNALS:
    void isTvModeChanged();
    void areaChanged();
    void indexChanged();
    // The list should scroll to the offset from its top in 300 ms with an ease-out cubic curve.
    void scrollRequested(velmora::TvFocus::ScrollList list, double offset);

private:
    bool m_isTvMode{false};
    FocusArea::Area m_area{FocusArea::TopBar};
    int m_index{0};
    std::array<int, FocusArea::count> m_areaIndices{0, 0, 0, 0};
    qint64 m_lastKeyEventMs{0};
    std::optional<FocusTarget> m_keyboardFocus;
    std::array<std::optional<ListGeometry>, 2> m_lists;
};

} // namespace velmora
