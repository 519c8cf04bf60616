#pragma once

#include "screens/player/guide/guide_block.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QSizeF>

class QPainter;

namespace velmora {

// What a lane shows: which stretch of time, at what scale, and which of its programmes is selected.
struct GuideLaneView
{
    double viewStart{0}; // the second at the lane's left edge
    double pixelsPerSecond{0};
    QSizeF size;
    qint64 chosenStart{-1}; // the start of the selected programme; -1 when none of the lane's
};

// Draws the programmes of one grid row as blocks with their title and times: the one on air
// outlined, the selected one in the primary colour, past ones dimmed, and those the archive holds
// marked ⏪. One painter draws a whole row, so a row costs one item however many programmes it shows.
class GuideBlockPainter
{
public:
    GuideBlockPainter(QColor primary, const QFont &font);
    void setPrimary(QColor primary) { m_primary = primary; }

    void paint(QPainter &painter, const GuideLaneView &view, const QList<GuideBlock> &blocks) const;

private:
    void paintBlock(QPainter &painter, const QRectF &box, const GuideBlock &block, bool chosen) const;

    QColor m_primary;
    QFont m_titleFont;
    QFont m_chosenTitleFont;
    QFont m_timeFont;
};

} // namespace velmora
