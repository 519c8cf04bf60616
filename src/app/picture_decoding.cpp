/*
 * Checks the size a picture announces and the size it would be read at before decoding any pixels.
 */
#include "app/picture_decoding.h"

#include <QImageReader>

namespace velmora {

namespace {

bool withinBudget(const QSize &size)
{
    // Widened before multiplying, since the product can exceed an int.
    return qint64(size.width()) * qint64(size.height()) <= maxPicturePixels;
}

} // namespace

DecodedPicture decodePicture(QIODevice &device, const QSize &requestedSize)
{
    QImageReader reader(&device);
    const QSize stored = reader.size();
    if (!stored.isValid())
        return {.error = QStringLiteral("not a picture")};
    // Covers the requested box: 6000x4000 asked for at 192x192 becomes 288x192.
    const QSize read =
        requestedSize.isValid() ? stored.scaled(requestedSize, Qt::KeepAspectRatioByExpanding) : stored;
    // A small stored picture can still be asked for at a huge size.
    if (!withinBudget(stored) || !withinBudget(read))
        return {.error =
                    QStringLiteral("Imagem grande demais (%1x%2)").arg(stored.width()).arg(stored.height())};
    if (requestedSize.isValid())
        reader.setScaledSize(read);
    DecodedPicture picture{.image = reader.read()};
    if (picture.image.isNull())
        picture.error = QStringLiteral("not a picture");
    return picture;
}

} // namespace velmora
