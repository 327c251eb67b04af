/*
 * What the object makers share: the choice of radii and the random draws. Rejection makes some
 * draws use a varying count of random numbers, so adding, dropping or reordering a call changes
 * everything after it for the same seed.
 */
#include "Objects.h"

#include "PortableMath.h"
#include "Random.h"

#include <cmath>

namespace gravitas {

double RadiusChoice::small(double mass) const {
    switch (rule) {
    case RadiusRule::Fixed:
        return value;
    case RadiusRule::Density:
        // The mass of a sphere solved for its radius: mass 1 at density 1 gives 0.620.
        return portable::cbrt(3.0 * mass / (4.0 * kPi * value));
    default:
        return automatic;
    }
}

double RadiusChoice::centre(double mass, double smallMass, double innerEdge) const {
    if (rule != RadiusRule::Automatic)
        return small(mass);
    // Equal density means the radius grows as the cube root of the mass. For 1000 times the small
    // mass and an automatic radius of 0.01 this is 0.1; an inner edge at 0.2 then cuts it to 0.05.
    const double dense = automatic * portable::cbrt(mass / smallMass);
    const double limit = 0.25 * innerEdge;
    return dense < limit ? dense : limit;
}

std::string tooCrowded() {
    return "the bodies do not fit without touching: choose a smaller radius or fewer bodies";
}

Vector pointInUnitBall(Random& random) {
    for (;;) {
        // One draw per statement: the order in which a call's arguments are evaluated differs
        // between compilers and processors.
        const double x = random.uniform(-1.0, 1.0);
        const double y = random.uniform(-1.0, 1.0);
        const double z = random.uniform(-1.0, 1.0);
        const Vector p(x, y, z);
        if (p.magnitudeSquared() <= 1.0)
            return p;
    }
}

Vector unitVector(Random& random) {
    for (;;) {
        const Vector p = pointInUnitBall(random);
        const double length2 = p.magnitudeSquared();
        // Points within 0.01 of the centre are drawn again, which keeps the division away from
        // zero.
        if (length2 > 1e-4)
            return p * (1.0 / std::sqrt(length2));
    }
}

void normalPair(Random& random, double& a, double& b) {
    for (;;) {
        const double u = random.uniform(-1.0, 1.0);
        const double v = random.uniform(-1.0, 1.0);
        const double s = u * u + v * v;
        // Inside these limits log(s) is negative and s is not zero, so the root below is real and
        // finite.
        if (s <= 0.0 || s >= 1.0)
            continue;
        const double factor = std::sqrt(-2.0 * portable::log(s) / s);
        a = u * factor;
        b = v * factor;
        return;
    }
}

void starColor(Random& random, float (&color)[3]) {
    const double shade = random.uniform(0.6, 1.0);
    color[0] = static_cast<float>(shade);
    color[1] = static_cast<float>(0.9 * shade);
    color[2] = static_cast<float>(1.0 - 0.5 * shade);
}

} // namespace gravitas
