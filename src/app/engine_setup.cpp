#include "app/engine_setup.h"

#include "app/app_config.h"
#include "app/image_cache.h"
#include "app/refusing_network_factory.h"
#include "platform/graphics_driver_warmup.h"
#include "platform/window_placement.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>

namespace velmora {

void prepareEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Nothing in QML fetches by itself; pictures come through the picture cache's own downloads.
    static RefusingNetworkFactory refusingNetwork;
    engine.setNetworkAccessManagerFactory(&refusingNetwork);
    engine.addImageProvider(QString::fromLatin1(CachedImageProvider::name), new CachedImageProvider);
    // The program's window (Main.qml) comes back where the user left it.
    if (auto *application = qobject_cast<QQmlApplicationEngine *>(&engine)) {
        QObject::connect(application, &QQmlApplicationEngine::objectCreated, application, [](QObject *created) {
            if (auto *window = qobject_cast<QQuickWindow *>(created))
                keepWindowPlacement(*window, AppConfig::instance().windowSizeGiven());
        });
    }
}

void loadMainWindow(QQmlApplicationEngine &engine, const QUrl &main)
{
    warmUpGraphicsDriver();
    // Once compiled, the types stay with the engine, so the load itself only makes the objects;
    // a Main.qml that fails to compile is reported by that load as it would be without this.
    auto *compiled = new QQmlComponent(&engine, main, QQmlComponent::Asynchronous, &engine);
    const auto load = [&engine, compiled, main] {
        compiled->deleteLater();
        engine.load(main);
    };
    if (compiled->isLoading())
        QObject::connect(compiled, &QQmlComponent::statusChanged, &engine, load, Qt::SingleShotConnection);
    else
        load();
}

} // namespace velmora
