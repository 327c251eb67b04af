#pragma once

#include "Vector.h"

#include <string>

namespace gravitas {
class Body;
}
class Session;

// What a user can edit of a body, with its id: the compact state undo keeps instead of the body.
struct BodyState {
    int bodyId = 0;
    gravitas::Vector position;
    gravitas::Vector velocity;
    double mass = 0.0;
    double radius = 0.0;
    float color[3] = {};
    bool traceEnabled = false;
    bool showVectors = false;
    std::string name;

    static BodyState of(const gravitas::Body& body);
    // A new body with this state; its list entry is the caller's (World::insertBody).
    gravitas::Body* makeBody() const;
    // Memory this state holds, for the undo stack's size check.
    std::size_t bytes() const { return sizeof(BodyState) + name.capacity(); }
};

bool operator==(const BodyState& a, const BodyState& b);

// Writes into the body each field in which `from` and `to` differ, as `to` has it; the others stay
// as the body has them now (a running simulation moves on meanwhile).
void applyChange(Session& session, gravitas::Body& body, const BodyState& from,
                 const BodyState& to);
