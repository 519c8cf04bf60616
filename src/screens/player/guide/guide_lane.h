#pragma once

#include "screens/player/guide/guide_block.h"
#include "screens/player/guide/guide_block_painter.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class GuideGrid;

// The programmes of one grid row, drawn by one item. Building a Qt Quick item per programme made
// every move of the window across time or channels rebuild hundreds of them on the UI thread; a
// lane instead asks the grid for the programmes in view and repaints itself, only when the stretch
// of time, the row, the guides or the selection in its row change.
class GuideLane : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::GuideGrid *grid READ grid WRITE setGrid NOTIFY gridChanged)
    Q_PROPERTY(int rowIndex READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(double viewStart READ viewStart WRITE setViewStart NOTIFY viewStartChanged)
    Q_PROPERTY(
        double pixelsPerSecond READ pixelsPerSecond WRITE setPixelsPerSecond NOTIFY pixelsPerSecondChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY primaryColorChanged)
    // How many programmes the lane shows, for tests.
    Q_PROPERTY(int blockCount READ blockCount NOTIFY blocksChanged)

public:
    explicit GuideLane(QQuickItem *parent = nullptr);

    [[nodiscard]] GuideGrid *grid() const { return m_grid; }
    void setGrid(GuideGrid *grid);
    [[nodiscard]] int row() const { return m_row; }
    void setRow(int row);
    [[nodiscard]] double viewStart() const { return m_view.viewStart; }
    void setViewStart(double start);
    [[nodiscard]] double pixelsPerSecond() const { return m_view.pixelsPerSecond; }
    void setPixelsPerSecond(double pixels);
    [[nodiscard]] QColor primaryColor() const { return m_primary; }
    void setPrimaryColor(const QColor &color);
    [[nodiscard]] int blockCount() const { return int(m_blocks.size()); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void gridChanged();
    void rowChanged();
    void viewStartChanged();
    void pixelsPerSecondChanged();
    void primaryColorChanged();
    void blocksChanged();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // The programmes are asked for again before the next frame.
    void refresh();
    void followSelection();
    [[nodiscard]] qint64 chosenStart() const;

    QPointer<GuideGrid> m_grid;
    int m_row{-1};
    QColor m_primary{0x21, 0x96, 0xF3};
    GuideLaneView m_view;
    QList<GuideBlock> m_blocks;
    GuideBlockPainter m_painter;
};

} // namespace velmora
