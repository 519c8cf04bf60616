#include "app/engine_setup.h"

#include "app/image_cache.h"

#include <QQmlEngine>

namespace velmora {

void prepareEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QString::fromLatin1(CachedImageProvider::name), new CachedImageProvider);
}

} // namespace velmora
