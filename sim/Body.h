#pragma once

#include "LinkedList.h"
#include "NameField.h"
#include "Vector.h"

namespace gravitas {

// One simulated sphere, with the scratch vectors the world's step works in.
class Body : public ListStorable {
public:
    Vector position;
    Vector lastPosition;
    Vector velocity;
    Vector acceleration;
    Vector gravityForce;
    Vector k1Velocity, k2Velocity, k3Velocity, k4Velocity;
    Vector k1Acceleration, k2Acceleration, k3Acceleration, k4Acceleration;
    Vector startPosition, startVelocity;
    Vector trialStartPosition, trialStartVelocity, trialAcceleration;
    double radius = 1.0;
    double mass = 1.0;
    char name[kNameFieldSize];
    int bodyId = 0;
    float color[3] = {0.5f, 0.5f, 0.5f};
    bool alive = true;
    bool traceEnabled = false;
    bool showVectors = true;

    // Named "Body <number>"; the world sets bodyId afterwards.
    explicit Body(int number);
    // Copies the user-visible state and bodyId; acceleration and scratch vectors start at zero.
    Body(const Body& other);
    Body& operator=(const Body&) = delete;
    ~Body() override;

    void clearForces() { gravityForce.zero(); }
    void addGravityForce(const Vector& f) { gravityForce += f; }
    Vector computeAcceleration() const { return gravityForce / mass; }
};

// What a step changes in a body: saved and put back around the adaptive step's attempts and
// abandoned steps, and brought from the run loop's world to the application's.
struct BodyMotion {
    Vector position, lastPosition, velocity, acceleration, gravityForce;
    double radius, mass;
    float color[3];
    bool alive;

    static BodyMotion of(const Body& body);
    void applyTo(Body& body) const;
};

inline Body* bodyAt(ListNode* node) {
    return static_cast<Body*>(node->getData());
}
inline const Body* bodyAt(const ListNode* node) {
    return static_cast<const Body*>(node->getData());
}

} // namespace gravitas
