#pragma once

#include <string>

namespace gravitas {

class Body;
class World;

// Finds the values a run cannot compute with: a time step, a gravitational constant, or a body's
// mass, radius, position or velocity component that is not finite. Loads keep such values as
// they are (the number grammar reads "nan" and "inf") and say so in one notice.
class NonFiniteValues {
public:
    // The time step, then the gravitational constant.
    void addSimulation(const World& world);
    // The mass, the radius, the position, then the velocity, x to z of each.
    void addBody(const Body& body);
    // Every living body in list order.
    void addBodies(const World& world);

    // The first value found and the count of the others, as a clause: "body “Earth” has a mass
    // that is not a number (nan); 3 other values are not finite either". Empty when every value
    // was finite.
    std::string notice() const;

private:
    // A value that is not finite: the body's, or the simulation's when `body` is null.
    void add(const Body* body, const char* field, double value);

    std::string first_;
    int others_ = 0;
};

} // namespace gravitas
