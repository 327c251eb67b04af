#include "SceneRenderer.h"

#include "BodyFraming.h"
#include "View.h"
#include "ViewFraming.h"
#include "World.h"

#include <GL/gl.h>
#include <GL/glu.h>

using namespace gravitas;

namespace {
// Where a tracking camera looks along: the unit vector of the motion, (1, 1, 1) without motion.
Vector trackingDirection(const Vector& motion) {
    const Vector d = motion.normalized();
    return d.isZero() ? Vector(1.0) : d;
}
} // namespace

// The camera operations run inside a frame, with the context current.

// Follows the frame's size: the trackball keeps the logical size, GL gets the device pixels.
void SceneRenderer::resize(View& view, const Size& size) {
    Trackball& tb = *view.trackball;
    if (size.width == tb.width && size.height == tb.height && size_ == size)
        return;
    tb.setSize(size.width, size.height);
    glViewport(0, 0, size.deviceWidth, size.deviceHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    applyFrustum(view);
    size_ = size;
}

void SceneRenderer::applyFrustum(const View& view) {
    const double t = frustumHalfTangent();
    const Trackball& tb = *view.trackball;
    const double a = static_cast<float>(tb.width) / static_cast<float>(tb.height);
    if (a >= 1.0)
        glFrustum(-a * t, a * t, -t, t, kNearPlane, kFarPlane);
    else
        glFrustum(-t, t, -t / a, t / a, kNearPlane, kFarPlane);
}

void SceneRenderer::updateModelView(const World& world, View& v) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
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
    } else if (v.keepAllFramed) {
        frameBodies(v, world);
    }
    const Vector up = viewUp(v.cameraFocus - v.cameraPosition);
    gluLookAt(v.cameraPosition.x, v.cameraPosition.y, v.cameraPosition.z, v.cameraFocus.x,
              v.cameraFocus.y, v.cameraFocus.z, up.x, up.y, up.z);
    if (v.trackballEnabled)
        glMultMatrixd(v.trackball->rotationMatrix().data());
}
