#include "GravitasGL.h"

GravitasGL::GravitasGL(ViewportHost&, QWidget* parent) : QOpenGLWidget(parent) {}
GravitasGL::~GravitasGL() = default;
View* GravitasGL::view() const {
    return nullptr;
}
void GravitasGL::zoomCamera(double) {}
void GravitasGL::keyZoomIn() {}
void GravitasGL::keyZoomOut() {}
void GravitasGL::keyPanUp() {}
void GravitasGL::keyPanDown() {}
void GravitasGL::keyPanRight() {}
void GravitasGL::keyPanLeft() {}
void GravitasGL::keySelectNext() {}
void GravitasGL::keySelectPrev() {}
void GravitasGL::keyDelete() {}
QImage GravitasGL::captureView() {
    return {};
}
QTimer* GravitasGL::redrawTimer() const {
    return nullptr;
}
void GravitasGL::initializeGL() {}
void GravitasGL::resizeGL(int, int) {}
void GravitasGL::paintGL() {}
