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

} // namespace gravitas
