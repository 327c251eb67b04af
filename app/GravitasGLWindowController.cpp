#include "GravitasGLWindowController.h"

#include "FullScreenWindow.h"
#include "GravitasGL.h"
#include "Session.h"

#include <QCloseEvent>
#include <QLayout>

#include <algorithm>

GravitasGLWindowController::GravitasGLWindowController(Session& session, int viewId)
    : viewId_(viewId), view_(new GravitasGL(session, viewId)) {
    setObjectName("GLWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view_);
    setFocusProxy(view_);
}

void GravitasGLWindowController::setContentSize(QSize size) {
    ensurePolished();
    const QMargins frame = contentsMargins();
    const QMargins inner = layout() ? layout()->contentsMargins() : QMargins();
    resize(size.width() + frame.left() + frame.right() + inner.left() + inner.right(),
           size.height() + frame.top() + frame.bottom() + inner.top() + inner.bottom());
    // The MDI area placed the window by the size it had before, and places a window that fits
    // nowhere beyond its edges: keep it inside the area as far as it fits.
    if (const QWidget* area = parentWidget()) {
        const QRect at = geometry();
        move(std::clamp(at.x(), 0, std::max(0, area->width() - at.width())),
             std::clamp(at.y(), 0, std::max(0, area->height() - at.height())));
    }
}

// The viewport moves between the windows (it gets a new GL context in each, as it is made to).
// This window keeps its place and size meanwhile: the document's frame of it does not change.
void GravitasGLWindowController::setFullScreen(bool on) {
    if (on == isFullScreenView())
        return;
    if (on) {
        const QSize kept = size();
        setWidget(nullptr);
        resize(kept);
        fullScreen_ = new FullScreenWindow(view_, this);
        connect(fullScreen_, &FullScreenWindow::leaveRequested, this,
                [this] { setFullScreen(false); });
    } else {
        const QSize kept = size();
        FullScreenWindow* window = fullScreen_;
        fullScreen_ = nullptr;
        setWidget(view_);
        resize(kept);
        window->hide();
        window->deleteLater();
        view_->setFocus();
    }
    // Its new context has nothing drawn yet.
    view_->update();
    emit fullScreenChanged(on);
}

void GravitasGLWindowController::closeEvent(QCloseEvent* event) {
    setFullScreen(false);
    if (!closed_) {
        closed_ = true;
        emit willClose();
    }
    QMdiSubWindow::closeEvent(event);
}

void GravitasGLWindowController::moveEvent(QMoveEvent* event) {
    QMdiSubWindow::moveEvent(event);
    emit movedOrResized();
}

void GravitasGLWindowController::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    emit movedOrResized();
}
