#include "GravitasGL.h"

#include "CameraMoves.h"
#include "SceneRenderer.h"
#include "Session.h"
#include "UndoCommands.h"
#include "View.h"
#include "World.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

using namespace gravitas;

namespace {
constexpr int kNotch = 120;
// A hit record: name count, near and far depth, and the one name a body is drawn under.
constexpr std::size_t kWordsPerRecord = 4;

// Qt gives y down from the top edge already, as the trackball measures it.
struct Point {
    double x;
    double yt;
};

Point pointOf(const QMouseEvent* event) {
    return {static_cast<float>(event->position().x()), static_cast<float>(event->position().y())};
}

bool controlHeld(const QMouseEvent* event) {
    return event->modifiers() & Qt::ControlModifier;
}

// Of the hit records that carry a name, the one whose near depth is least (the earlier of equal
// ones): the nearest body under the cursor, the one the user sees in front. 0 when none.
int nearestNamedHit(const GLuint* buffer, GLint hits) {
    int chosen = 0;
    GLuint nearest = 0;
    bool found = false;
    const GLuint* record = buffer;
    for (GLint h = 0; h < hits; ++h) {
        const GLuint names = record[0];
        const GLuint minDepth = record[1];
        if (names > 0 && (!found || minDepth < nearest)) {
            found = true;
            nearest = minDepth;
            chosen = static_cast<int>(record[3]);
        }
        record += 3 + names;
    }
    return chosen;
}
} // namespace

std::array<double, 11> GravitasGL::cameraPose() const {
    const View& v = *v_;
    const Quaternion& q = v.trackball->rotation;
    return {v.cameraPosition.x,
            v.cameraPosition.y,
            v.cameraPosition.z,
            v.cameraFocus.x,
            v.cameraFocus.y,
            v.cameraFocus.z,
            q.w,
            q.v.x,
            q.v.y,
            q.v.z,
            v.autoDistance};
}

// Compared bit for bit: a NaN left in a camera is no move.
void GravitasGL::reportCameraMove(const std::array<double, 11>& before) {
    const std::array<double, 11> after = cameraPose();
    if (std::memcmp(before.data(), after.data(), sizeof before) != 0)
        emit cameraMovedByInput();
}

// In the "Place body" mode the left button, without Ctrl, places bodies; the right button and
// Ctrl with the left still move the camera along the line of sight.
bool GravitasGL::placeWithMouse(QMouseEvent* event) {
    const bool left = event->button() == Qt::LeftButton ||
                      (event->type() == QEvent::MouseMove && (event->buttons() & Qt::LeftButton));
    if (!placing_.active() || !left || (controlHeld(event) && !placing_.dragging()))
        return false;
    const bool orbit = event->modifiers() & BodyPlacing::kOrbitModifier;
    const QPointF at = event->position();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        placing_.press(session_.world(), *v_, at, orbit);
        break;
    case QEvent::MouseMove:
        placing_.drag(session_.world(), *v_, at, orbit);
        break;
    case QEvent::MouseButtonRelease:
        if (const auto thrown =
                placing_.release(session_.world(), *v_, session_.views().idOf(*v_), at, orbit))
            emit bodyThrown(*thrown);
        break;
    default:
        return false;
    }
    return true;
}

void GravitasGL::mousePressEvent(QMouseEvent* event) {
    noteInput();
    if (placeWithMouse(event))
        return;
    const auto before = cameraPose();
    const Point p = pointOf(event);
    if (event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && controlHeld(event))) {
        rightMouseDown(p.x, p.yt);
    } else if (event->button() == Qt::LeftButton) {
        pick(p.x, p.yt);
        if (v_->trackballEnabled)
            v_->trackball->click(p.x, p.yt);
    }
    reportCameraMove(before);
}

void GravitasGL::mouseMoveEvent(QMouseEvent* event) {
    noteInput();
    if (placeWithMouse(event))
        return;
    const auto before = cameraPose();
    const Point p = pointOf(event);
    if (event->buttons() & Qt::LeftButton) {
        if (controlHeld(event))
            rightMouseDragged(p.yt);
        if (v_->trackballEnabled)
            v_->trackball->drag(p.x, p.yt);
    }
    if (event->buttons() & Qt::RightButton)
        rightMouseDragged(p.yt);
    reportCameraMove(before);
}

void GravitasGL::mouseReleaseEvent(QMouseEvent* event) {
    noteInput();
    if (placeWithMouse(event))
        return;
    if (event->button() == Qt::LeftButton) {
        if (controlHeld(event))
            rightMouseUp();
        if (v_->trackballEnabled)
            v_->trackball->release();
    } else if (event->button() == Qt::RightButton) {
        rightMouseUp();
    }
}

// A double click on a body follows it; elsewhere it is a second press.
void GravitasGL::mouseDoubleClickEvent(QMouseEvent* event) {
    const Point p = pointOf(event);
    if (event->button() == Qt::LeftButton && !controlHeld(event)) {
        if (const int id = bodyUnder(p.x, p.yt)) {
            noteInput();
            emit followRequested(id);
            return;
        }
    }
    mousePressEvent(event);
}

// Every full notch (120 units) of the accumulated wheel angle is one zoom unit, so fine wheels
// and touchpads zoom too.
void GravitasGL::wheelEvent(QWheelEvent* event) {
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / kNotch;
    wheelRemainder_ -= notches * kNotch;
    if (notches != 0) {
        const QPointF at = event->position();
        zoomAt(static_cast<float>(at.x()), static_cast<float>(at.y()), notches);
    }
    event->accept();
}

// Delete deletes the selected body, as the menu's Ctrl+Backspace does; Space asks for the
// simulation to run or stop; Esc asks to leave the "Place body" mode.
void GravitasGL::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QOpenGLWidget::keyPressEvent(event);
    } else if (event->key() == Qt::Key_Delete) {
        keyDelete();
    } else if (event->key() == Qt::Key_Escape && placing_.active()) {
        placing_.cancel();
        noteInput();
        emit placingEndRequested();
    } else if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat())
            emit runOrStopRequested();
    } else {
        QOpenGLWidget::keyPressEvent(event);
    }
}

void GravitasGL::rightMouseDown(double x, double yt) {
    Trackball& tb = *v_->trackball;
    if (!v_->trackballEnabled)
        return;
    tb.rightDownX = x;
    tb.rightDownY = yt;
    tb.rightDragging = true;
}

// Camera and focus move together along the line of sight, by |dy| / (20 height) of their distance
// per event, dy measured from where the button went down. Ignored before the first frame has
// given the trackball a size.
void GravitasGL::rightMouseDragged(double yt) {
    Trackball& tb = *v_->trackball;
    if (!v_->trackballEnabled || !tb.rightDragging || tb.height == 0.0)
        return;
    const float dy = static_cast<float>(yt - tb.rightDownY);
    const float k = static_cast<float>(static_cast<double>(-dy / 20.0f) / tb.height);
    const Vector u = k * (v_->cameraPosition - v_->cameraFocus);
    v_->cameraPosition -= u;
    v_->cameraFocus -= u;
}

void GravitasGL::rightMouseUp() {
    if (v_->trackballEnabled)
        v_->trackball->rightDragging = false;
}

// Selects the body under the point; a miss clears the selection.
void GravitasGL::pick(double x, double yt) {
    v_->selectedBodyId = bodyUnder(x, yt);
}

// Replays the scene in selection mode through a tenth-of-a-pixel region under the cursor, with the
// camera of the last frame, and finds the nearest body hit. The scene names each body alone
// between a push and a pop, so a hit record (at most 4 words) follows each change of the name
// stack at most: the buffer has room for them however many bodies lie under the cursor.
int GravitasGL::bodyUnder(double x, double yt) {
    makeCurrent();
    if (!isValid() || !renderer_)
        return 0;
    const std::size_t records = 2 * std::size_t(session_.world().bodies->getCount()) + 2;
    std::vector<GLuint> buffer(kWordsPerRecord * records);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glRenderMode(GL_SELECT);
    glLoadIdentity();
    const double ratio = devicePixelRatioF();
    gluPickMatrix(x * ratio, viewport[3] - yt * ratio, 0.1, 0.1, viewport.data());
    SceneRenderer::applyFrustum(*v_);
    glMatrixMode(GL_MODELVIEW);
    glInitNames();
    renderer_->render(session_.world(), *v_, SceneRenderer::Pass::Pick);
    const GLint hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    return hits > 0 ? nearestNamedHit(buffer.data(), hits) : 0;
}

void GravitasGL::zoomCamera(double amount) {
    if (amount == 0.0)
        return;
    noteInput();
    const auto before = cameraPose();
    View& v = *v_;
    if (!v.trackCenterOfMass && !v.trackBody)
        v.cameraPosition -= (std::abs(amount) / amount * (v.cameraPosition - v.cameraFocus)) / 10.0;
    else
        v.autoDistance = v.autoDistance + amount * v.autoDistance / -20.0;
    update();
    reportCameraMove(before);
}

void GravitasGL::zoomAt(double x, double y, int notches) {
    if (notches == 0)
        return;
    if (v_->trackCenterOfMass || v_->trackBody) {
        zoomCamera(notches);
        return;
    }
    noteInput();
    const auto before = cameraPose();
    std::optional<Vector> target;
    if (const Body* body = session_.world().findBody(bodyUnder(x, y)))
        target = body->position;
    const double factor = std::pow(notches > 0 ? 0.9 : 1.1, std::abs(notches));
    zoomTowards(*v_, x, y, target, factor);
    update();
    reportCameraMove(before);
}

void GravitasGL::keyZoomIn() {
    zoomCamera(2.0);
}
void GravitasGL::keyZoomOut() {
    zoomCamera(-2.0);
}

void GravitasGL::keyPanUp() {
    pan(1, true);
}
void GravitasGL::keyPanDown() {
    pan(-1, true);
}
void GravitasGL::keyPanRight() {
    pan(1, false);
}
void GravitasGL::keyPanLeft() {
    pan(-1, false);
}

// Moves focus and camera a thirtieth of their distance along the first (A) or second (B) axis of
// the session's pan plane; any other plane code moves nothing.
void GravitasGL::pan(int direction, bool alongB) {
    View& v = *v_;
    const double s = direction * (v.cameraPosition - v.cameraFocus).magnitude() / 30.0;
    Vector step;
    switch (session_.views().panType()) {
    case PanXY:
        (alongB ? step.y : step.x) = s;
        break;
    case PanXZ:
        (alongB ? step.z : step.x) = s;
        break;
    case PanYZ:
        (alongB ? step.z : step.y) = s;
        break;
    default:
        return;
    }
    noteInput();
    const auto before = cameraPose();
    v.cameraFocus += step;
    v.cameraPosition += step;
    reportCameraMove(before);
}

void GravitasGL::keySelectNext() {
    selectStep(true);
}
void GravitasGL::keySelectPrev() {
    selectStep(false);
}

// The body that searching id by id would select: forward, first up from the selection to the last
// id handed out (nextBodyId - 1), then from 100 up again; backward, first down from the selection
// to 100, then from the last id down to 100. Found in one walk over the bodies. When no body lies
// in those ranges, steps through the existing bodies in id order.
void GravitasGL::selectStep(bool forward) {
    const World& world = session_.world();
    if (world.bodies->getCount() == 0)
        return;
    noteInput();
    const long long s = v_->selectedBodyId;
    const long long last = static_cast<long long>(world.nextBodyId) - 1;

    // The ranges the search covers, in the order it covers them: [lo1, hi1] then [lo2, hi2].
    long long lo1, hi1, lo2, hi2;
    if (forward) {
        lo1 = s + 1;
        hi1 = s < last ? last : s; // empty when the search starts by wrapping
        lo2 = kFirstId;
        hi2 = std::max<long long>(kFirstId, last);
    } else {
        lo1 = kFirstId;
        hi1 = s - 1; // empty when s <= 100
        lo2 = std::min<long long>(kFirstId, last);
        hi2 = last;
    }
    const auto better = [forward](long long id, long long best) {
        return forward ? id < best : id > best;
    };
    const long long none = forward ? LLONG_MAX : LLONG_MIN;
    long long inFirst = none, inSecond = none, beyond = none, extreme = none;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const long long id = bodyAt(n)->bodyId;
        if (id >= lo1 && id <= hi1 && better(id, inFirst))
            inFirst = id;
        if (id >= lo2 && id <= hi2 && better(id, inSecond))
            inSecond = id;
        if ((forward ? id > s : id < s) && better(id, beyond))
            beyond = id;
        if (better(id, extreme))
            extreme = id;
    }
    for (const long long id : {inFirst, inSecond, beyond, extreme}) {
        if (id != none) {
            v_->selectedBodyId = static_cast<int>(id);
            return;
        }
    }
}

// Every viewport shows the world without the body.
void GravitasGL::keyDelete() {
    session_.noteChange();
    deleteBodyAsStep(session_, v_->selectedBodyId);
}
