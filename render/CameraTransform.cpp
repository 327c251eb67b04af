#include "SceneRenderer.h"

#include "SceneScale.h"

#include "BodyFraming.h"
#include "View.h"
#include "ViewFraming.h"
#include "World.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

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
    const double scale = sceneScale(view);
    if (size.width == tb.width && size.height == tb.height && size_ == size && scale_ == scale)
        return;
    tb.setSize(size.width, size.height);
    glViewport(0, 0, size.deviceWidth, size.deviceHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    applyFrustum(view);
    const float width = static_cast<float>(lineWidth(size));
    glLineWidth(width);
    glPointSize(width);
    size_ = size;
    scale_ = scale;
}

// A line is a logical pixel of the view wide, and never thinner than a pixel of a picture
// kReferenceLines high: an export at many times the view's size, or a 4K frame, shows lines and
// points as a frame of the view shows them.
double SceneRenderer::lineWidth(const Size& size) {
    const int deviceSide = std::min(size.deviceWidth, size.deviceHeight);
    const double logicalSide = std::min(size.width, size.height);
    if (deviceSide <= 0 || !(logicalSide > 0.0))
        return 1.0;
    return std::max({1.0, deviceSide / logicalSide, double(deviceSide) / kReferenceLines});
}

void SceneRenderer::applyFrustum(const View& view) {
    const double t = frustumHalfTangent();
    const Trackball& tb = *view.trackball;
    const double a = static_cast<float>(tb.width) / static_cast<float>(tb.height);
    const double s = sceneScale(view);
    const double n = kNearPlane * s;
    if (a >= 1.0)
        glFrustum(-a * t * s, a * t * s, -t * s, t * s, n, kFarPlane * s);
    else
        glFrustum(-t * s, t * s, -t / a * s, t / a * s, n, kFarPlane * s);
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
