#include "bench_application.h"

#include <QQuickStyle>
#include <QQuickWindow>

#include <clocale>

QGuiApplication &benchApplication()
{
    static int argc = 1;
    static char name[] = "velmora-bench";
    static char *argv[] = {name, nullptr};
    // Never destroyed: at exit, after other statics are gone, its clean-up of the scene graph
    // would touch freed objects.
    static QGuiApplication *app = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        auto *created = new QGuiApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        return created;
    }();
    return *app;
}

bool benchHasDisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}
