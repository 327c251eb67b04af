#include "OrbitalElements.h"

#include "World.h"

#include <cmath>
#include <numbers>

namespace gravitas {

namespace {
// The threshold of every zero test of the model.
constexpr double kTiny = 1e-12;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool finite(const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// An angle of atan2 moved into [0, 2 pi).
double wrapped(double angle) {
    if (angle >= 0.0)
        return angle;
    angle += kTwoPi;
    return angle < kTwoPi ? angle : 0.0; // a tiny negative angle rounds up to 2 pi
}

// The angle from `from` to `to` about the unit normal, anticlockwise as seen from its tip.
double angleAbout(const Vector& normal, const Vector& from, const Vector& to) {
    return wrapped(std::atan2(normal.dot(from.cross(to)), from.dot(to)));
}

// Empties every value that is not finite: huge orbits overflow in the period or the apoapsis.
void dropNonFinite(OrbitalElements& e) {
    for (std::optional<double>* value :
         {&e.semiMajorAxis, &e.eccentricity, &e.inclination, &e.ascendingNode,
          &e.argumentOfPeriapsis, &e.trueAnomaly, &e.period, &e.periapsis, &e.apoapsis})
        if (*value && !std::isfinite(**value))
            value->reset();
}

// The semi-major axis, period and apoapsis that the energy gives.
void setSizeFromEnergy(OrbitalElements& e, double inverseA, double distance, double mu) {
    if (!(std::abs(inverseA * distance) > kTiny))
        return;
    const double a = 1.0 / inverseA;
    e.semiMajorAxis = a;
    e.bound = a > 0.0;
    if (e.bound) {
        e.period = kTwoPi * a * std::sqrt(a / mu);
        e.apoapsis = a * (1.0 + *e.eccentricity);
    }
}
} // namespace

OrbitalElements orbitalElements(const Vector& r, const Vector& v, double mu) {
    OrbitalElements e;
    // hypot: a distance whose square overflows still has an orbit.
    const double distance = std::hypot(r.x, r.y, r.z);
    if (!finite(r) || !finite(v) || !(mu > 0.0) || !std::isfinite(mu) || !(distance > kTiny))
        return e;
    const double speedSquared = v.magnitudeSquared();
    // 1/a = 2/r - v²/mu, without dividing by a that may not exist.
    const double inverseA = 2.0 / distance - speedSquared / mu;
    const Vector h = r.cross(v);
    const double angularMomentum = h.magnitude();

    if (!(angularMomentum > kTiny * distance * std::sqrt(speedSquared))) {
        e.kind = OrbitKind::Radial;
        e.eccentricity = 1.0;
        e.periapsis = 0.0;
        setSizeFromEnergy(e, inverseA, distance, mu);
        dropNonFinite(e);
        return e;
    }

    // The eccentricity vector points to the periapsis.
    const Vector eccentricity = (1.0 / mu) * ((speedSquared - mu / distance) * r - r.dot(v) * v);
    const double ecc = eccentricity.magnitude();
    e.eccentricity = ecc;
    e.periapsis = angularMomentum * angularMomentum / (mu * (1.0 + ecc));
    setSizeFromEnergy(e, inverseA, distance, mu);
    e.kind = !e.semiMajorAxis ? OrbitKind::Parabolic
             : e.bound        ? OrbitKind::Elliptic
                              : OrbitKind::Hyperbolic;

    const Vector normal = (1.0 / angularMomentum) * h;
    const double sideways = std::hypot(h.x, h.y);
    e.inclination = std::atan2(sideways, h.z);
    e.equatorial = !(sideways > kTiny * angularMomentum);
    const Vector node =
        e.equatorial ? Vector(1.0, 0.0, 0.0) : Vector(-h.y / sideways, h.x / sideways, 0.0);
    e.ascendingNode = e.equatorial ? 0.0 : wrapped(std::atan2(h.x, -h.y));
    e.circular = !(ecc > kTiny);
    e.argumentOfPeriapsis = e.circular ? 0.0 : angleAbout(normal, node, eccentricity);
    e.trueAnomaly = angleAbout(normal, e.circular ? node : eccentricity, r);
    dropNonFinite(e);
    return e;
}

OrbitalElements orbitalElements(const World& world, const Body& body, const Body& primary) {
    return orbitalElements(body.position - primary.position, body.velocity - primary.velocity,
                           world.gravitationalConstant * (primary.mass + body.mass));
}

OrbitStateResult stateFromElements(const ClassicalElements& elements, double mu,
                                   RelativeState& out) {
    const double a = elements.semiMajorAxis;
    const double ecc = elements.eccentricity;
    if (!(mu > 0.0) || !std::isfinite(mu))
        return OrbitStateResult::NoAttraction;
    for (const double value : {a, ecc, elements.inclination, elements.ascendingNode,
                               elements.argumentOfPeriapsis, elements.trueAnomaly})
        if (!std::isfinite(value))
            return OrbitStateResult::NotAnOrbit;
    if (!(ecc >= 0.0) || ecc == 1.0 || (ecc < 1.0 && !(a > 0.0)) || (ecc > 1.0 && !(a < 0.0)))
        return OrbitStateResult::NotAnOrbit;
    const double cosNu = std::cos(elements.trueAnomaly);
    const double sinNu = std::sin(elements.trueAnomaly);
    const double along = 1.0 + ecc * cosNu;
    if (!(along > kTiny))
        return OrbitStateResult::BeyondAsymptote;

    // The semi-latus rectum; positive for both signs of a.
    const double p = a * (1.0 - ecc * ecc);
    const double distance = p / along;
    const double speed = std::sqrt(mu / p);
    // The periapsis direction P and the direction Q a quarter turn on in the orbit plane.
    const double cosO = std::cos(elements.ascendingNode), sinO = std::sin(elements.ascendingNode);
    const double cosW = std::cos(elements.argumentOfPeriapsis);
    const double sinW = std::sin(elements.argumentOfPeriapsis);
    const double cosI = std::cos(elements.inclination), sinI = std::sin(elements.inclination);
    const Vector toPeriapsis(cosO * cosW - sinO * sinW * cosI, sinO * cosW + cosO * sinW * cosI,
                             sinW * sinI);
    const Vector onward(-cosO * sinW - sinO * cosW * cosI, -sinO * sinW + cosO * cosW * cosI,
                        cosW * sinI);
    const RelativeState state{distance * cosNu * toPeriapsis + distance * sinNu * onward,
                              speed * -sinNu * toPeriapsis + speed * (ecc + cosNu) * onward};
    if (!finite(state.position) || !finite(state.velocity))
        return OrbitStateResult::NotAnOrbit;
    out = state;
    return OrbitStateResult::Set;
}

} // namespace gravitas
