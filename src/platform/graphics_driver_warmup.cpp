#include "platform/graphics_driver_warmup.h"

#include <QOpenGLContext>
#include <QThreadPool>

namespace velmora {

void warmUpGraphicsDriver()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // A context needs no surface to be created, and creating it is what loads and sets up the
    // driver; the driver stays loaded once the context is gone. Where there is no OpenGL the
    // creation just fails, and the window reports that as it always would.
    QThreadPool::globalInstance()->start([] {
        QOpenGLContext context;
        context.create();
    });
}

} // namespace velmora
