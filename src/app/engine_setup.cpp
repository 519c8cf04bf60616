#include "app/engine_setup.h"

#include <QQmlEngine>

namespace velmora {

void prepareEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
}

} // namespace velmora
