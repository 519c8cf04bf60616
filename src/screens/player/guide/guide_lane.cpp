/*
 * Shows one row of the guide in two stages. Property changes and new grid revisions only request a
 * polish, so several of them before a frame cost one reading of the grid; the polish copies the
 * visible blocks and the view, and painting uses nothing but those copies. A moved selection or a
 * new colour leaves the blocks as they are and just repaints.
 */
#include "screens/player/guide/guide_lane.h"

#include "screens/player/guide/guide_grid.h"

#include <QGuiApplication>

#include <cmath>

namespace velmora {

namespace {

// Takes the value; false when it was already there.
template <typename T> bool replace(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// The painter is built from m_primary, so that member must stay declared before m_painter.
GuideLane::GuideLane(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_painter(m_primary, QGuiApplication::font())
{
    setAntialiasing(true);
}

void GuideLane::setGrid(GuideGrid *grid)
{
    if (m_grid == grid)
        return;
    // Without this the lane would go on reacting to the grid it has left.
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
    m_grid = grid;
    if (m_grid) {
        connect(m_grid, &GuideGrid::revisionChanged, this, &GuideLane::refresh);
        connect(m_grid, &GuideGrid::selectionChanged, this, &GuideLane::followSelection);
    }
    Q_EMIT gridChanged();
    refresh();
}

void GuideLane::setRow(int row)
{
    if (replace(m_row, row)) {
        Q_EMIT rowChanged();
        refresh();
    }
}

void GuideLane::setViewStart(double start)
{
    if (replace(m_view.viewStart, start)) {
        Q_EMIT viewStartChanged();
        refresh();
    }
}

void GuideLane::setPixelsPerSecond(double pixels)
{
    if (replace(m_view.pixelsPerSecond, pixels)) {
        Q_EMIT pixelsPerSecondChanged();
        refresh();
    }
}

void GuideLane::setPrimaryColor(const QColor &color)
{
    if (replace(m_primary, color)) {
        m_painter.setPrimary(color);
        Q_EMIT primaryColorChanged();
        update();
    }
}

void GuideLane::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        refresh();
}

void GuideLane::refresh()
{
    polish();
}

qint64 GuideLane::chosenStart() const
{
    // -1 in every lane but the selected one, and also there when its row has no programme.
    return m_grid && m_grid->selectedRow() == m_row ? m_grid->selectedStart() : -1;
}

// A move of the selection repaints only the lanes it leaves or enters.
void GuideLane::followSelection()
{
    const qint64 chosen = chosenStart();
    if (chosen == m_view.chosenStart)
        return;
    m_view.chosenStart = chosen;
    update();
}

// Runs on the UI thread before the frame is synchronised: the grid is read here, never while painting.
void GuideLane::updatePolish()
{
    m_view.size = size();
    m_view.chosenStart = chosenStart();
    m_blocks.clear();
    if (m_grid && m_view.pixelsPerSecond > 0 && width() > 0) {
        // Rounded outwards to whole seconds so that no partly visible programme is missed: a start
        // of 100.5 and 300 pixels at 0.5 per second ask for 100 to 701.
        const auto from = qint64(std::floor(m_view.viewStart));
        const auto to = qint64(std::ceil(m_view.viewStart + width() / m_view.pixelsPerSecond));
        m_blocks = m_grid->blocks(m_row, from, to);
    }
    Q_EMIT blocksChanged();
    update();
}

void GuideLane::paint(QPainter *painter)
{
    m_painter.paint(*painter, m_view, m_blocks);
}

} // namespace velmora
