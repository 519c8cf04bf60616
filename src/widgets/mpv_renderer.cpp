#include "widgets/mpv_renderer.h"

#include "widgets/frame_notifier.h"
#include "widgets/mpv_item.h"
#include "widgets/mpv_library.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>

#include <mpv/render_gl.h>

#include <utility>

namespace velmora {

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

} // namespace

MpvRenderer::MpvRenderer(MpvHandle handle, std::shared_ptr<FrameNotifier> notifier)
    : m_handle(std::move(handle)), m_notifier(std::move(notifier))
{
    createContext();
}

MpvRenderer::~MpvRenderer()
{
    if (!m_context)
        return;
    mpv().render_context_set_update_callback(m_context, nullptr, nullptr);
    mpv().render_context_free(m_context);
}

void MpvRenderer::createContext()
{
    if (!m_handle)
        return;
    mpv_opengl_init_params glParams{procAddress, nullptr};
    int advancedControl = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glParams},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv().render_context_create(&m_context, m_handle.get(), params) < 0) {
        m_context = nullptr;
        return;
    }
    // Runs on an mpv thread; the notifier only posts to the GUI thread.
    mpv().render_context_set_update_callback(
        m_context, [](void *notifier) { static_cast<FrameNotifier *>(notifier)->requestUpdate(); },
        m_notifier.get());
    m_notifier->renderContextReady();
}

QOpenGLFramebufferObject *MpvRenderer::createFramebufferObject(const QSize &size)
{
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    return new QOpenGLFramebufferObject(size, format);
}

void MpvRenderer::synchronize(QQuickFramebufferObject *item)
{
    // The GUI thread waits while the scene synchronises, so the item can be read here.
    m_showPicture = static_cast<MpvItem *>(item)->controller().hasPicture();
}

void MpvRenderer::render()
{
    if (!m_context)
        return;
    const bool newFrame = (mpv().render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME) != 0;
    QOpenGLFramebufferObject *target = framebufferObject();
    mpv_opengl_fbo fbo{static_cast<int>(target->handle()), target->width(), target->height(), 0};
    int flipY = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    // mpv draws even while its picture is hidden: it waits for its frames to be drawn.
    mpv().render_context_render(m_context, params);
    if (!m_showPicture)
        clearToBlack();
    // mpv leaves its own GL state behind; the scene graph expects its own.
    QQuickOpenGLUtils::resetOpenGLState();
    if (!m_showPicture)
        m_pictureShown = false;
    else if (newFrame || !std::exchange(m_pictureShown, true))
        m_notifier->frameRendered();
}

void MpvRenderer::clearToBlack()
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    framebufferObject()->bind();
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace velmora
