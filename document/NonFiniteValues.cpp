/*
 * Tests the numbers of a world with std::isfinite and words the failures as one clause. The public
 * adders pass each failing value to add, which describes the first and only counts the later ones,
 * so the order of calls decides which value gets named. Findings pile up in the object and are not
 * cleared, so each new check needs a new object.
 */
#include "NonFiniteValues.h"

#include "NumberText.h"
#include "World.h"

#include <cmath>

namespace gravitas {

namespace {

// "not a number (nan)", "infinite (-inf)": what the value is, and how the file writes it.
std::string whatItIs(double value) {
    return (std::isnan(value) ? "not a number (" : "infinite (") + formatRoundTrip(value) + ")";
}

} // namespace

// An empty first_ means nothing was found yet. A NaN mass followed by an infinite radius leaves
// the mass described in first_ and others_ at 1.
void NonFiniteValues::add(const Body* body, const char* field, double value) {
    if (!first_.empty())
        ++others_;
    else if (body)
        first_ =
            std::string("body “") + body->name + "” has a " + field + " that is " + whatItIs(value);
    else
        first_ = std::string("the ") + field + " is " + whatItIs(value);
}

void NonFiniteValues::addSimulation(const World& world) {
    if (!std::isfinite(world.timeStep))
        add(nullptr, "time step", world.timeStep);
    if (!std::isfinite(world.gravitationalConstant))
        add(nullptr, "gravitational constant", world.gravitationalConstant);
}

void NonFiniteValues::addBody(const Body& body) {
    const struct {
        const char* field;
        double value;
    } fields[] = {
        {"mass", body.mass},
        {"radius", body.radius},
        {"position x", body.position.x},
        {"position y", body.position.y},
        {"position z", body.position.z},
        {"velocity x", body.velocity.x},
        {"velocity y", body.velocity.y},
        {"velocity z", body.velocity.z},
    };
    // The order of the table is the order of reporting, so a bad mass is named before a bad
    // position.
    for (const auto& [field, value] : fields)
        if (!std::isfinite(value))
            add(&body, field, value);
}

void NonFiniteValues::addBodies(const World& world) {
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        if (const Body& body = *bodyAt(n); body.alive)
            addBody(body);
}

std::string NonFiniteValues::notice() const {
    if (others_ == 0)
        return first_;
    return first_ + "; " + formatI(others_) +
           (others_ == 1 ? " other value is not finite either"
                         : " other values are not finite either");
}

} // namespace gravitas
