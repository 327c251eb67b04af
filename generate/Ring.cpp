// A planetesimal ring about a star: Keplerian orbits about the star alone (the ring's own pull is
// left out of the velocities), semi-major axes uniform between the inner and outer radius (a
// surface density falling as 1/a), eccentricities and inclinations of Rayleigh distributions with
// the settings' root mean square values, and the node, the pericentre and the mean anomaly
// uniform. The orbits go counter-clockwise seen from +z.
#include "BodyPlacer.h"
#include "Objects.h"
#include "PortableMath.h"
#include "Random.h"

#include <cmath>

namespace gravitas {

namespace {

// A Rayleigh number of root mean square `rms`, below `limit`.
double rayleigh(Random& random, double rms, double limit) {
    for (;;) {
        const double x = rms * std::sqrt(-portable::log(random.uniformPositive()));
        if (x < limit)
            return x;
    }
}

// The eccentric anomaly E of E - e sin E = M by Newton's method from E = M + e sin M; eight steps
// reach the last bit for e < 0.9.
double eccentricAnomaly(double meanAnomaly, double e) {
    double anomaly = meanAnomaly + e * portable::sin(meanAnomaly);
    for (int i = 0; i < 8; ++i)
        anomaly -= (anomaly - e * portable::sin(anomaly) - meanAnomaly) /
                   (1.0 - e * portable::cos(anomaly));
    return anomaly;
}

// Rotates v by the pericentre's argument w about z, the inclination i about x, the node's
// longitude o about z: the orbital plane's frame into the star's.
Vector toStarFrame(const Vector& v, double w, double i, double o) {
    using namespace portable;
    const double cw = cos(w), sw = sin(w), ci = cos(i), si = sin(i), co = cos(o), so = sin(o);
    const double x1 = cw * v.x - sw * v.y, y1 = sw * v.x + cw * v.y;
    const double y2 = ci * y1, z2 = si * y1;
    return {co * x1 - so * y2, so * x1 + co * y2, z2};
}

} // namespace

std::string makeRing(const ObjectPlan& plan, Random& random, BodyPlacer& placer) {
    const GeneratorSettings& s = plan.settings;
    const double star = (1.0 - s.ringMassFraction) * plan.mass;
    const int planetesimals = plan.bodies - 1;
    const double mass = s.ringMassFraction * plan.mass / planetesimals;
    const double outer = s.size;
    const double inner = s.innerRadius * s.size;
    const double mu = s.gravitationalConstant * star;

    const float sunColor[3] = {1.0f, 0.9f, 0.6f};
    if (!placer.place({}, {}, star, plan.radius.centre(star, mass, inner), sunColor, "Star"))
        return tooCrowded();
    const double radius = plan.radius.small(mass);
    for (int n = 0; n < planetesimals && placer.going(); ++n) {
        int tries = 0;
        for (;;) {
            const double a = random.uniform(inner, outer);
            const double e = rayleigh(random, s.eccentricity, 0.9);
            const double i = rayleigh(random, s.inclination, 0.5 * kPi);
            const double node = 2.0 * kPi * random.uniform();
            const double pericentre = 2.0 * kPi * random.uniform();
            const double anomaly = eccentricAnomaly(2.0 * kPi * random.uniform(), e);
            const double cosE = portable::cos(anomaly), sinE = portable::sin(anomaly);
            const double root = std::sqrt(1.0 - e * e);
            const double motion = std::sqrt(mu / a) / (1.0 - e * cosE); // a n / (1 - e cos E)
            const Vector position(a * (cosE - e), a * root * sinE, 0.0);
            const Vector velocity(-motion * sinE, motion * root * cosE, 0.0);
            const double shade = random.uniform(0.5, 0.9);
            const float color[3] = {static_cast<float>(shade), static_cast<float>(0.8 * shade),
                                    static_cast<float>(0.6 * shade)};
            if (placer.place(toStarFrame(position, pericentre, i, node),
                             toStarFrame(velocity, pericentre, i, node), mass, radius, color))
                break;
            if (++tries == kPlacementTries)
                return tooCrowded();
        }
    }
    placer.centreObject();
    return {};
}

} // namespace gravitas
