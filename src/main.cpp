#include "app/app_config.h"
#include "app/engine_setup.h"
#include "core/redacting_message_handler.h"

#include <QGuiApplication>
#include <QDebug>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char *argv[])
{
    // First, so that no message of Qt, QML or mpv reaches standard error unmasked.
    velmora::installRedactingMessageHandler();
    // Other programs read the console log line by line.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    // mpv renders through OpenGL: the scene graph must use it before any window exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QGuiApplication app(argc, argv);
    // libmpv refuses to create a handle unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setOrganizationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationName(QStringLiteral("Velmora Player"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    auto &config = velmora::AppConfig::instance();
    const QString error = config.parse(app.arguments(), qEnvironmentVariable("VELMORA_DIRECTORY_URL"));
    if (!error.isEmpty()) {
        qCritical().noquote() << error;
        return 2;
    }

    QQmlApplicationEngine engine;
    velmora::prepareEngine(engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Velmora/Main.qml")));
    return app.exec();
}
