#include "app/engine_setup.h"

#include "app/app_config.h"
#include "app/image_cache.h"
#include "platform/window_placement.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace velmora {

void prepareEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QString::fromLatin1(CachedImageProvider::name), new CachedImageProvider);
    // The program's window (Main.qml) comes back where the user left it.
    if (auto *application = qobject_cast<QQmlApplicationEngine *>(&engine)) {
        QObject::connect(application, &QQmlApplicationEngine::objectCreated, application, [](QObject *created) {
            if (auto *window = qobject_cast<QQuickWindow *>(created))
                keepWindowPlacement(*window, AppConfig::instance().windowSizeGiven());
        });
    }
}

} // namespace velmora
