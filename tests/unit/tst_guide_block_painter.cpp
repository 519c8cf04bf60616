#include "screens/player/guide/guide_block_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <ctime>

using namespace velmora;

namespace {

// 2024-05-01 20:00:00 UTC.
constexpr qint64 eightPm = 1714593600;
constexpr qint64 halfHour = 1800;
const QColor background(0x12, 0x12, 0x12);
const QColor primary(0x21, 0x96, 0xF3);

// Half an hour is 180 pixels, as in the grid.
GuideLaneView laneFrom(qint64 viewStart, qint64 chosenStart = -1)
{
    return {double(viewStart), 0.1, QSizeF(720, 62), chosenStart};
}

GuideBlock block(qint64 start, GuideBlock::State state, const QString &title, bool catchup = false)
{
    return {start, start + halfHour, title, state, catchup};
}

// Past with the archive, past without it, on air, to come: a row of four half hours from 8 pm.
QList<GuideBlock> evening()
{
    return {block(eightPm, GuideBlock::State::Past, QStringLiteral("Arquivo"), true),
            block(eightPm + halfHour, GuideBlock::State::Past, QStringLiteral("Passado")),
            block(eightPm + 2 * halfHour, GuideBlock::State::Now, QStringLiteral("No ar")),
            block(eightPm + 3 * halfHour, GuideBlock::State::Future, QStringLiteral("Depois"))};
}

QImage painted(const GuideLaneView &view, const QList<GuideBlock> &blocks)
{
    QImage image(view.size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    GuideBlockPainter(primary, QGuiApplication::font()).paint(painter, view, blocks);
    return image;
}

// How many pixels of a rectangle of the image are close to a colour.
int pixelsLike(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 24)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= tolerance &&
                std::abs(pixel.green() - colour.green()) <= tolerance &&
                std::abs(pixel.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Where the texts of the n-th half hour of a lane starting at 8 pm lie.
QRect titleArea(int n)
{
    return {n * 180 + 7, 7, 166, 18};
}
QRect timeArea(int n)
{
    return {n * 180 + 7, 31, 166, 15};
}

} // namespace

class TestGuideBlockPainter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    // Past blocks dim, the one on air is outlined in the primary colour, those to come are lighter;
    // a pixel of background stays between neighbours.
    void blocksAreFilledByWhenTheyRun()
    {
        const QImage image = painted(laneFrom(eightPm), evening());
        QCOMPARE(image.pixelColor(175, 55), QColor(0x1c, 0x1c, 0x1c));
        QCOMPARE(image.pixelColor(545, 55), QColor(0x26, 0x26, 0x26));
        QCOMPARE(image.pixelColor(400, 55), QColor(0x2e, 0x3b, 0x4e));
        QCOMPARE(image.pixelColor(400, 1), primary);
        QCOMPARE(image.pixelColor(361, 30), primary);
        QCOMPARE(image.pixelColor(180, 55), background);
        QCOMPARE(image.pixelColor(100, 0), background);
    }

    void theChosenBlockTakesThePrimaryColourAndABoldTitle()
    {
        const QImage plain = painted(laneFrom(eightPm), evening());
        const QImage chosen = painted(laneFrom(eightPm, eightPm + 3 * halfHour), evening());
        QCOMPARE(chosen.pixelColor(545, 55), primary);
        QCOMPARE(chosen.pixelColor(175, 55), QColor(0x1c, 0x1c, 0x1c));
        const int plainWhite = pixelsLike(plain, titleArea(3), Qt::white, 40);
        QVERIFY(plainWhite > 0);
        QVERIFY(pixelsLike(chosen, titleArea(3), Qt::white, 40) > plainWhite);
        // Its time stays readable on that colour: light, not the grey of the other blocks.
        const QColor light(0xE3, 0xF2, 0xFD);
        QCOMPARE(pixelsLike(plain, timeArea(3), light, 16), 0);
        QVERIFY(pixelsLike(chosen, timeArea(3), light, 16) > 0);
        QCOMPARE(pixelsLike(chosen, timeArea(3), QColor(0x75, 0x75, 0x75), 16), 0);
    }

    // Titles of what is over are grey, the rest white; times are grey, green with the ⏪ mark when
    // the archive holds the programme.
    void textsTellWhatIsOverAndWhatCanBeCaughtUp()
    {
        const QImage image = painted(laneFrom(eightPm), evening());
        QCOMPARE(pixelsLike(image, titleArea(1), Qt::white, 40), 0);
        QVERIFY(pixelsLike(image, titleArea(1), QColor(0x9E, 0x9E, 0x9E), 16) > 0);
        QVERIFY(pixelsLike(image, titleArea(2), Qt::white, 40) > 0);
        const QColor green(0x81, 0xC7, 0x84);
        QVERIFY(pixelsLike(image, timeArea(0), green, 16) > 0);
        QCOMPARE(pixelsLike(image, timeArea(1), green, 16), 0);
        QVERIFY(pixelsLike(image, timeArea(1), QColor(0x75, 0x75, 0x75), 16) > 0);
        // The mark widens the line: the green text reaches further right than the grey one.
        const auto rightmost = [&](int n, const QColor &colour) {
            for (int x = timeArea(n).right(); x >= timeArea(n).left(); --x) {
                if (pixelsLike(image, QRect(x, timeArea(n).top(), 1, timeArea(n).height()), colour, 16) > 0)
                    return x - n * 180;
            }
            return -1;
        };
        QVERIFY(rightmost(0, green) > rightmost(1, QColor(0x75, 0x75, 0x75)));
    }

    // The lane follows its stretch of time: an hour later the block on air stands at the left, and
    // what lies outside is not drawn.
    void blocksStandWhereTheirTimesFallInView()
    {
        const QImage image = painted(laneFrom(eightPm + 2 * halfHour), evening());
        QCOMPARE(image.pixelColor(175, 55), QColor(0x2e, 0x3b, 0x4e));
        QCOMPARE(image.pixelColor(545, 55), background);
        QCOMPARE(pixelsLike(image, QRect(360, 0, 360, 62), background, 0), 360 * 62);
    }

    // A title longer than its block ends in "…" within it, leaving the next block's area alone.
    void longTitlesStayInTheirBlock()
    {
        QList<GuideBlock> blocks{block(eightPm, GuideBlock::State::Future, QString(200, QLatin1Char('W'))),
                                 block(eightPm + halfHour, GuideBlock::State::Future, QString())};
        blocks[1].stop = blocks[1].start + 60;
        const QImage image = painted(laneFrom(eightPm), blocks);
        QVERIFY(pixelsLike(image, titleArea(0), Qt::white, 40) > 0);
        QCOMPARE(pixelsLike(image, QRect(174, 0, 20, 62), Qt::white, 60), 0);
    }
};

QTEST_MAIN(TestGuideBlockPainter)
#include "tst_guide_block_painter.moc"
