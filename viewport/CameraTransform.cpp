#include "GravitasGL.h"

#include "View.h"
#include "ViewFraming.h"
#include "ViewportHost.h"
#include "World.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {
// Where a tracking camera looks along: the unit vector of the motion, (1, 1, 1) without motion.
Vector trackingDirection(const Vector& motion) {
    const Vector d = motion.normalized();
    return d.isZero() ? Vector(1.0) : d;
}
} // namespace

// The camera operations run inside a frame, with the context current.

// Follows the widget's size: the trackball keeps the logical size, GL gets the device pixels.
// (Qt's resizeGL(int, int) is not used: the size is checked on every frame, as drawing needs it.)
void GravitasGL::resizeGL() {
    Trackball& tb = *v_->trackball;
    const double w = width();
    const double h = height();
    if (w == tb.width && h == tb.height && projectionSize_ == QSizeF(w, h))
        return;
    tb.setSize(w, h);
    const QSize device = framePixels();
    glViewport(0, 0, device.width(), device.height());
    updateProjection();
}

void GravitasGL::updateProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    applyFrustum();
    projectionSize_ = QSizeF(v_->trackball->width, v_->trackball->height);
}

// The 45-degree frustum across the shorter side of the viewport; picking multiplies it too.
void GravitasGL::applyFrustum() const {
    const double t = frustumHalfTangent();
    const Trackball& tb = *v_->trackball;
    const double a = static_cast<float>(tb.width) / static_cast<float>(tb.height);
    if (a >= 1.0)
        glFrustum(-a * t, a * t, -t, t, kNearPlane, kFarPlane);
    else
        glFrustum(-t, t, -t / a, t / a, kNearPlane, kFarPlane);
}

void GravitasGL::updateModelView() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    View& v = *v_;
    World& world = host_.world();
    if (v.trackBody) {
        if (const Body* body = world.findBody(v.trackBodyId)) {
            v.cameraFocus = body->position;
            v.cameraPosition =
                (-v.autoDistance) * trackingDirection(body->velocity) + v.cameraFocus;
        } else {
            v.trackBodyId = 0;
        }
    } else if (v.trackCenterOfMass) {
        v.cameraFocus = world.getCenterOfMass();
        v.cameraPosition =
            v.cameraFocus + (-v.autoDistance) * trackingDirection(world.getMomentum());
    }
    const Vector up = viewUp(v.cameraFocus - v.cameraPosition);
    gluLookAt(v.cameraPosition.x, v.cameraPosition.y, v.cameraPosition.z, v.cameraFocus.x,
              v.cameraFocus.y, v.cameraFocus.z, up.x, up.y, up.z);
    if (v.trackballEnabled)
        glMultMatrixd(v.trackball->rotationMatrix().data());
}
