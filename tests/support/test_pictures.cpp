/*
 * Builds picture files as byte arrays in memory. The ordinary pictures are drawn as a QImage and
 * written by Qt's encoders. The plain PNG is put together chunk by chunk around a zlib stream fed
 * one row at a time, so memory grows with the compressed size and not with the pixels. The
 * announcing JPEG is a real 64x64 one whose size fields are overwritten afterwards. Random content
 * uses fixed seeds, so repeated runs get the same grain and noise.
 */
#include "test_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtEndian>

#include <zlib.h>

namespace test_pictures {

namespace {

QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

void appendBigEndian(QByteArray &bytes, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char *>(&big), sizeof big);
}

// The length counts the data alone, while the checksum covers type and data: an empty IEND is 12
// bytes, four of length 0, four of type and four of CRC.
void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    appendBigEndian(png, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    appendBigEndian(
        png, quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
}

// The rows of a picture of one colour (8-bit RGB), each after its filter byte, compressed as zlib
// data row by row.
QByteArray compressedRows(QSize size)
{
    // The cast comes before the multiplication so a very wide row can't overflow int; a width of
    // 100 gives 301 bytes.
    QByteArray row(1 + qsizetype(size.width()) * 3, char(0x60));
    row[0] = 0; // no filter
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    QByteArray out;
    char piece[64 * 1024];
    for (int y = 0; y < size.height(); ++y) {
        // deflate moves next_in forward and counts avail_in down, so both are set again to send
        // the same row once more.
        z.next_in = reinterpret_cast<Bytef *>(row.data());
        z.avail_in = uInt(row.size());
        const int flush = y + 1 == size.height() ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled piece may mean more output is pending, so deflate runs again until
        // it leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef *>(piece);
            z.avail_out = sizeof piece;
            deflate(&z, flush);
            out.append(piece, qsizetype(sizeof piece - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

} // namespace

QByteArray largeCoverJpeg()
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // From -14 to 14. At the left edge 0 - 14 is held at 0, at the right edge 254 + 14 at
            // 255.
            const int grain = int(random.bounded(29)) - 14;
            line[x] = qRgb(qBound(0, x * 255 / image.width() + grain, 255),
                           qBound(0, y * 255 / image.height() + grain, 255), qBound(0, 128 + grain, 255));
        }
    }
    return encoded(image, "JPEG", 90);
}

QByteArray smallPng(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return encoded(image, "PNG");
}

QByteArray plainPng(QSize size)
{
    QByteArray header;
    appendBigEndian(header, quint32(size.width()));
    appendBigEndian(header, quint32(size.height()));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive filters, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressedRows(size));
    appendChunk(png, "IEND", {});
    return png;
}

QByteArray progressiveJpegAnnouncing(QSize size)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    // The progressive frame header: marker, length, precision, then height and width.
    const qsizetype frame = jpeg.indexOf("\xff\xc2");
    if (frame < 0)
        return {};
    // Marker (2), length (2) and precision (1) put the height at offset 5 and the width at 7.
    qToBigEndian(quint16(size.height()), jpeg.data() + frame + 5);
    qToBigEndian(quint16(size.width()), jpeg.data() + frame + 7);
    return jpeg;
}

QByteArray noise(qsizetype bytes)
{
    QByteArray random(bytes, '\0');
    // Whole 32-bit words only: of 10 bytes the first 8 are random and the last 2 stay zero.
    QRandomGenerator(11).fillRange(reinterpret_cast<quint32 *>(random.data()), bytes / 4);
    return random;
}

} // namespace test_pictures
