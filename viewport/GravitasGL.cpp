#include "GravitasGL.h"

#include "SceneRenderer.h"
#include "Session.h"
#include "View.h"
#include "World.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTimer>

#include <map>
#include <memory>

using namespace gravitas;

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

// The views' contexts share their objects (Qt::AA_ShareOpenGLContexts): one sphere list and one
// points program serve all of them, kept while a view draws with them. Each context's own cost
// is then its state and its framebuffer.
std::shared_ptr<const SceneObjects> sceneObjectsOf(QOpenGLContextGroup* group) {
    static std::map<QOpenGLContextGroup*, std::weak_ptr<const SceneObjects>> shared;
    std::weak_ptr<const SceneObjects>& entry = shared[group];
    std::shared_ptr<const SceneObjects> objects = entry.lock();
    if (!objects) {
        objects = std::make_shared<const SceneObjects>();
        entry = objects;
    }
    return objects;
}
} // namespace

GravitasGL::GravitasGL(Session& session, int viewId, QWidget* parent)
    : QOpenGLWidget(parent), session_(session), v_(session.views().shared(viewId)),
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
    renderer_ = std::make_unique<SceneRenderer>(sceneObjectsOf(context()->shareGroup()));
}

// Frees what initializeGL made in the context that is going away (or on destruction).
void GravitasGL::releaseGL() {
    if (!renderer_)
        return;
    makeCurrent();
    renderer_.reset();
    doneCurrent();
    disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GravitasGL::releaseGL);
}

// The rubber-band arrow shows on the screen only, never in a capture.
void GravitasGL::paintGL() {
    drawFrame();
    if (renderer_)
        placing_.drawArrow(*v_);
}

void GravitasGL::setPlacingBodies(bool placing) {
    if (placing == placing_.active())
        return;
    noteInput();
    placing_.setActive(placing);
}

GravitasGL::FrameState GravitasGL::frameState() const {
    return {session_.changeCount(), ownChanges_, size() * devicePixelRatioF()};
}

QSize GravitasGL::framePixels() const {
    return offscreen_ ? *offscreen_ : size() * devicePixelRatioF();
}

// An unchanged picture is not drawn again: the widget keeps showing its last frame. Nor is a
// picture nobody can see: the frame waits until the viewport is back on the screen.
void GravitasGL::redrawWindow() {
    // A modal dialogue or an open menu holds the redraw, as it holds the simulation: the frame
    // waits until the user is back.
    if (session_.timersPaused())
        return;
    if (drawn_ != frameState() && onScreen())
        update();
}

bool GravitasGL::onScreen() const {
    if (!isVisible())
        return false;
    const QWidget* shownIn = window();
    const QWindow* handle = shownIn->windowHandle();
    return !shownIn->isMinimized() && handle && handle->isExposed() && !visibleRegion().isEmpty();
}

void GravitasGL::showEvent(QShowEvent* event) {
    QOpenGLWidget::showEvent(event);
    watchWindow();
}

// Showing the viewport again draws it anyway; its window coming back from minimised does not,
// and an exposure only puts the old frame back on the screen unless a new one is asked for first.
void GravitasGL::watchWindow() {
    QWidget* shownIn = window();
    QWindow* handle = shownIn->windowHandle();
    if (watchedWindow_ != shownIn) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = shownIn;
        shownIn->installEventFilter(this);
    }
    if (watchedHandle_ != handle) {
        if (watchedHandle_)
            watchedHandle_->removeEventFilter(this);
        watchedHandle_ = handle;
        if (handle)
            handle->installEventFilter(this);
    }
}

bool GravitasGL::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange)
        redrawWindow();
    else if (event->type() == QEvent::Expose && watched == watchedHandle_ && isVisible() &&
             watchedHandle_->isExposed() && !pictureIsCurrent() && !session_.timersPaused())
        update();
    return QOpenGLWidget::eventFilter(watched, event);
}

void GravitasGL::drawFrame() {
    if (!renderer_)
        return;
    drawn_ = frameState();
    ++frames_;
    const QSize device = framePixels();
    renderer_->drawFrame(session_.world(), *v_,
                         {static_cast<double>(width()), static_cast<double>(height()),
                          device.width(), device.height()});
}
