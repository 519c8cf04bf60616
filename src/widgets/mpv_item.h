#pragma once

#include "widgets/mpv_controller.h"

#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velmora {

class FrameNotifier;

// The video view: a framebuffer item on the GUI thread whose renderer (render thread) draws the
// frames of the player that this item's controller owns.
class MpvItem : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit MpvItem(QQuickItem *parent = nullptr);
    ~MpvItem() override;

    Renderer *createRenderer() const override;

    [[nodiscard]] MpvController &controller() { return *m_controller; }

Q_SIGNALS:
    // A new video frame reached the item's framebuffer (or the current one reappeared there).
    void frameRendered();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    std::unique_ptr<MpvController> m_controller;
    std::shared_ptr<FrameNotifier> m_notifier;
};

} // namespace velmora
