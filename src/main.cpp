#include "app/app_config.h"
#include "app/app_identity.h"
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

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int printAnswer(const QString &answer)
{
    std::fputs(answer.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // First, so that no message of Qt, QML or mpv reaches standard error unmasked.
    velmora::installRedactingMessageHandler();
    // Other programs read the console log line by line.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    velmora::applyAppIdentity();

    // --help and --version are answered before the application object exists, as that object
    // needs a display. A command line that does not parse yet may hold Qt's own options
    // (-platform ...): it is read again below, once the application has taken those out.
    auto &config = velmora::AppConfig::instance();
    const QString environmentDirectoryUrl = qEnvironmentVariable("VELMORA_DIRECTORY_URL");
    if (config.parse(argumentsOf(argc, argv), environmentDirectoryUrl).isEmpty()
        && !config.answer().isEmpty())
        return printAnswer(config.answer());

    // mpv renders through OpenGL: the scene graph must use it before any window exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QGuiApplication app(argc, argv);
    // libmpv refuses to create a handle unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    const QString error = config.parse(app.arguments(), environmentDirectoryUrl);
    if (!error.isEmpty()) {
        qCritical().noquote() << error;
        return 2;
    }
    if (!config.answer().isEmpty())
        return printAnswer(config.answer());

    QQmlApplicationEngine engine;
    velmora::prepareEngine(engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    velmora::loadMainWindow(engine);
    return app.exec();
}
