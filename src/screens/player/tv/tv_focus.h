#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace velmora {

// Where the TV focus is on the main screen: the area (0 top bar, 1 categories, 2 content list,
// 3 player and action bar), the index inside it, the index each area had when it was left, and
// the time of the last key that acted. The TV navigation and the screen's own operations both move
// it; the views draw their focus marks from it, each mark re-evaluated only when what it reads moves.
class TvFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")
    Q_PROPERTY(bool isTvMode READ isTvMode NOTIFY isTvModeChanged)
    Q_PROPERTY(int area READ area NOTIFY areaChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool isTvMode() const { return m_isTvMode; }
    [[nodiscard]] int area() const { return m_area; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] const std::array<int, 4> &areaIndices() const { return m_areaIndices; }
    [[nodiscard]] qint64 lastKeyEventMs() const { return m_lastKeyEventMs; }

    void setTvMode(bool tvMode);
    void setArea(int area);
    void setIndex(int index);
    void moveTo(int area, int index);
    void rememberIndex(int area, int index) { m_areaIndices.at(area) = index; }
    void setLastKeyEventMs(qint64 ms) { m_lastKeyEventMs = ms; }

Q_SIGNALS:
    void isTvModeChanged();
    void areaChanged();
    void indexChanged();

private:
    bool m_isTvMode{false};
    int m_area{0};
    int m_index{0};
    std::array<int, 4> m_areaIndices{0, 0, 0, 0};
    qint64 m_lastKeyEventMs{0};
};

} // namespace velmora
