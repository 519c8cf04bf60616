#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

namespace velmora {

// A picture read for a view, or why there is none.
struct DecodedPicture
{
    QImage image{};
    QString error{}; // in a warning of the engine: it never quotes the picture's address
};

// The most pixels a picture may have, both as stored and as read: what Qt itself would still
// allocate for a picture at full size (128 MB at 4 bytes a pixel). A JPEG read at a small size
// still takes the coefficients of its whole size while it is read if it is progressive (about
// 1.2 GB for a header of a few hundred bytes that announces 20000x20000), so the size a picture
// announces decides, before any of it is read.
inline constexpr qint64 maxPicturePixels = qint64(32) << 20;

// Reads the picture in device at the size a view asks for (covering it, aspect kept; the stored
// size when none is asked for). The reader decodes at that size itself where the format allows it,
// so a 6000x4000 cover shown 192 pixels high never needs its 96 MB of full-size pixels.
[[nodiscard]] DecodedPicture decodePicture(QIODevice &device, const QSize &requestedSize);

} // namespace velmora
