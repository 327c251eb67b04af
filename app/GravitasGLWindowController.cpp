#include "GravitasGLWindowController.h"

#include "Controller.h"
#include "GravitasGL.h"

#include <QCloseEvent>
#include <QLayout>

GravitasGLWindowController::GravitasGLWindowController(Controller& controller)
    : controller_(controller), view_(new GravitasGL(controller)) {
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
}

void GravitasGLWindowController::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        controller_.viewWindowWillClose(this);
    }
    QMdiSubWindow::closeEvent(event);
}
