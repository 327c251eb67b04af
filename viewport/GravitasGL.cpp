#include "GravitasGL.h"

#include "View.h"
#include "ViewportHost.h"
#include "World.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTimer>

#include <GL/gl.h>
#include <GL/glu.h>

namespace {
// One twenty-fourth of a second taken in single precision, in whole milliseconds.
const int kRedrawIntervalMs = static_cast<int>(1.0f / 24.0f * 1000.0f);

QSurfaceFormat viewportFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(16);
    return format;
}
} // namespace

GravitasGL::GravitasGL(ViewportHost& host, QWidget* parent)
    : QOpenGLWidget(parent), host_(host),
      v_(std::make_unique<View>(host.world().getNextViewId() - kFirstId)),
      redrawTimer_(new QTimer(this)) {
    setFormat(viewportFormat());
    setFocusPolicy(Qt::StrongFocus);
    redrawTimer_->setTimerType(Qt::PreciseTimer);
    connect(redrawTimer_, &QTimer::timeout, this, &GravitasGL::redrawWindow);
    redrawTimer_->start(kRedrawIntervalMs);
}

GravitasGL::~GravitasGL() {
    releaseGL();
}

View* GravitasGL::view() const {
    return v_.get();
}

QTimer* GravitasGL::redrawTimer() const {
    return redrawTimer_;
}

// Runs once for every context the widget gets: a move to another top-level window replaces it.
void GravitasGL::initializeGL() {
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GravitasGL::releaseGL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_RESCALE_NORMAL); // spheres scaled to their radius keep unit normals
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    pObj_ = gluNewQuadric();
    sphereList_ = glGenLists(1);
    glNewList(sphereList_, GL_COMPILE);
    gluSphere(pObj_, 1.0, 24, 24);
    glEndList();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    projectionSize_ = QSizeF();
}

// Frees what initializeGL made in the context that is going away (or on destruction).
void GravitasGL::releaseGL() {
    if (!pObj_)
        return;
    makeCurrent();
    glDeleteLists(sphereList_, 1);
    gluDeleteQuadric(pObj_);
    pObj_ = nullptr;
    sphereList_ = 0;
    doneCurrent();
    disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GravitasGL::releaseGL);
}

void GravitasGL::paintGL() {
    drawFrame();
}

GravitasGL::FrameState GravitasGL::frameState() const {
    return {host_.changeCount(), ownChanges_, size() * devicePixelRatioF()};
}

QSize GravitasGL::framePixels() const {
    return offscreen_ ? *offscreen_ : size() * devicePixelRatioF();
}

// An unchanged picture is not drawn again: the widget keeps showing its last frame.
void GravitasGL::redrawWindow() {
    if (drawn_ != frameState())
        update();
}

void GravitasGL::drawFrame() {
    drawn_ = frameState();
    ++frames_;
    resizeGL();
    updateModelView();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    render(Pass::Frame);
}
