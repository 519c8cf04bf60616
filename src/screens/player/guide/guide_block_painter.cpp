#include "screens/player/guide/guide_block_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace velmora {

namespace {

// The grid's colours, the same as those of its channel column and header.
const QColor onAirFill(0x2e, 0x3b, 0x4e);
const QColor pastFill(0x1c, 0x1c, 0x1c);
const QColor comingFill(0x26, 0x26, 0x26);
const QColor pastTitle(0x9E, 0x9E, 0x9E);
const QColor timeText(0x75, 0x75, 0x75);
// Grey would all but vanish on the primary colour of the chosen block.
const QColor chosenTimeText(0xE3, 0xF2, 0xFD);
const QColor catchupText(0x81, 0xC7, 0x84);

constexpr double radius = 3;
constexpr double textMargin = 6;
constexpr double titleTop = 6;
constexpr double timeTop = 30;

QFont sized(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A line of text cut with "…" to the width, its top at `top`.
void drawLine(QPainter &painter, const QFont &font, double left, double top, double width,
              const QString &text)
{
    if (width <= 0)
        return;
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.drawText(QPointF(left, top + metrics.ascent()), metrics.elidedText(text, Qt::ElideRight, width));
}

} // namespace

GuideBlockPainter::GuideBlockPainter(QColor primary, const QFont &font)
    : m_primary(primary), m_titleFont(sized(font, 14)), m_chosenTitleFont(sized(font, 14, true)),
      m_timeFont(sized(font, 11))
{
}

void GuideBlockPainter::paint(QPainter &painter, const GuideLaneView &view,
                              const QList<GuideBlock> &blocks) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const GuideBlock &block : blocks) {
        // A pixel of gap on each side, as the blocks were always laid out.
        const double left = (double(block.start) - view.viewStart) * view.pixelsPerSecond + 1;
        const double width = std::max(2.0, double(block.stop - block.start) * view.pixelsPerSecond - 2);
        if (left + width < 0 || left > view.size.width())
            continue;
        paintBlock(painter, QRectF(left, 1, width, view.size.height() - 2), block,
                   block.start == view.chosenStart);
    }
}

void GuideBlockPainter::paintBlock(QPainter &painter, const QRectF &box, const GuideBlock &block,
                                   bool chosen) const
{
    const bool onAir = block.state == GuideBlock::State::Now;
    const bool past = block.state == GuideBlock::State::Past;
    painter.setBrush(chosen ? m_primary : onAir ? onAirFill : past ? pastFill : comingFill);
    if (onAir) {
        // The outline lies inside the box, as a Qt Quick border does.
        painter.setPen(QPen(m_primary, 1));
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(box, radius, radius);
    }
    const double textLeft = box.left() + textMargin;
    const double textWidth = box.width() - 2 * textMargin;
    painter.setPen(past && !chosen ? pastTitle : QColor(Qt::white));
    drawLine(painter, chosen ? m_chosenTitleFont : m_titleFont, textLeft, box.top() + titleTop, textWidth,
             block.title);
    painter.setPen(block.catchup ? catchupText : chosen ? chosenTimeText : timeText);
    drawLine(painter, m_timeFont, textLeft, box.top() + timeTop, textWidth,
             block.catchup ? QStringLiteral("⏪ ") + block.timeRange() : block.timeRange());
}

} // namespace velmora
