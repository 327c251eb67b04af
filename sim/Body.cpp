/*
 * Reports the creation, copying and destruction of bodies to the calling thread's listener, and
 * carries a body's per-step state out and back through BodyMotion. A body is announced only if a
 * listener is set on that thread at that moment, so one set later does not hear of existing
 * bodies.
 */
#include "Body.h"

#include "BodyListener.h"

#include <cstdio>
#include <cstring>

namespace gravitas {

namespace {
// One per thread: a world stepped on a worker thread sends nothing to the application.
thread_local BodyListener* gListener = nullptr;
} // namespace

void setBodyListener(BodyListener* listener) {
    gListener = listener;
}
BodyListener* bodyListener() {
    return gListener;
}

// The listener still sees bodyId 0 here, whereas a copy already has its source's id.
Body::Body(int number) {
    std::snprintf(name, sizeof name, "Body %i", number);
    if (gListener)
        gListener->worldCreateBody(*this);
}

Body::Body(const Body& other)
    : ListStorable(other), position(other.position), lastPosition(other.lastPosition),
      velocity(other.velocity), gravityForce(other.gravityForce), radius(other.radius),
      mass(other.mass), bodyId(other.bodyId), alive(other.alive), traceEnabled(other.traceEnabled),
      showVectors(other.showVectors) {
    std::memcpy(name, other.name, sizeof name);
    std::memcpy(color, other.color, sizeof color);
    if (gListener)
        gListener->worldCreateBody(*this);
}

Body::~Body() {
    if (gListener)
        gListener->worldDeleteBody(*this);
}

// The braces fill the members in declaration order, so a new member needs its value at the same
// place.
BodyMotion BodyMotion::of(const Body& b) {
    return {b.position,     b.lastPosition, b.velocity, b.acceleration,
            b.gravityForce, b.radius,       b.mass,     {b.color[0], b.color[1], b.color[2]},
            b.alive};
}

// Restoring alive revives a body that a merge had marked dead. Name, bodyId and the display flags
// keep their current values.
void BodyMotion::applyTo(Body& b) const {
    b.position = position;
    b.lastPosition = lastPosition;
    b.velocity = velocity;
    b.acceleration = acceleration;
    b.gravityForce = gravityForce;
    b.radius = radius;
    b.mass = mass;
    for (int k = 0; k < 3; ++k)
        b.color[k] = color[k];
    b.alive = alive;
}

} // namespace gravitas
