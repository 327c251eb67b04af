/*
 * Copies a body's editable fields into a value, builds a new body from such a value, and carries
 * the difference between two values onto a live body. Numbers are compared through sameBits, in
 * equality and in applyChange alike, so both agree on what counts as a change.
 */
#include "BodyState.h"

#include "Body.h"
#include "NameField.h"
#include "SameBits.h"
#include "Session.h"

#include <cstring>

using namespace gravitas;

BodyState BodyState::of(const Body& body) {
    BodyState state;
    state.bodyId = body.bodyId;
    state.position = body.position;
    state.velocity = body.velocity;
    state.mass = body.mass;
    state.radius = body.radius;
    std::memcpy(state.color, body.color, sizeof state.color);
    state.traceEnabled = body.traceEnabled;
    state.showVectors = body.showVectors;
    state.name = body.name;
    return state;
}

Body* BodyState::makeBody() const {
    auto* body = new Body(0);
    body->bodyId = bodyId;
    // The state holds no previous position, so the new body starts with both equal.
    body->position = body->lastPosition = position;
    body->velocity = velocity;
    body->mass = mass;
    body->radius = radius;
    std::memcpy(body->color, color, sizeof color);
    body->traceEnabled = traceEnabled;
    body->showVectors = showVectors;
    setNameField(body->name, name);
    return body;
}

bool operator==(const BodyState& a, const BodyState& b) {
    return a.bodyId == b.bodyId && sameBits(a.position, b.position) &&
           sameBits(a.velocity, b.velocity) && sameBits(a.mass, b.mass) &&
           sameBits(a.radius, b.radius) && sameBits(a.color, b.color) &&
           a.traceEnabled == b.traceEnabled && a.showVectors == b.showVectors && a.name == b.name;
}

namespace {
template <class T> void take(T& field, const T& from, const T& to) {
    if (!sameBits(from, to))
        field = to;
}
// Chosen over the template for vectors, so each component is judged alone: from (1, 2, 0) to (5,
// 2, 0) sets x to 5 and leaves the body's present y and z.
void take(Vector& field, const Vector& from, const Vector& to) {
    take(field.x, from.x, to.x);
    take(field.y, from.y, to.y);
    take(field.z, from.z, to.z);
}
} // namespace

// Called with from and to swapped, it writes the earlier values back into the same fields.
void applyChange(Session& session, Body& body, const BodyState& from, const BodyState& to) {
    take(body.position, from.position, to.position);
    take(body.velocity, from.velocity, to.velocity);
    for (int i = 0; i < 3; ++i)
        take(body.color[i], from.color[i], to.color[i]);
    take(body.mass, from.mass, to.mass);
    take(body.radius, from.radius, to.radius);
    if (from.traceEnabled != to.traceEnabled)
        body.traceEnabled = to.traceEnabled;
    if (from.showVectors != to.showVectors)
        body.showVectors = to.showVectors;
    // The name goes through the session, unlike the other fields, which are written directly.
    if (from.name != to.name)
        session.renameBody(body, to.name);
}
