// A Plummer sphere (H. C. Plummer, 1911) in virial equilibrium, sampled after S. J. Aarseth,
// M. Henon and R. Wielen (Astronomy and Astrophysics 37, 183, 1974): the radius from the mass
// within it, the speed from the isotropic distribution function by rejection. The outermost
// thousandth of the mass, beyond 38.7 Plummer radii, is left out: it would only stretch the view,
// and its share of W is about 2e-4 (0.001 M G M / 38.7 a against 3 pi G M^2 / (32 a)).
#include "BodyPlacer.h"
#include "Objects.h"
#include "PortableMath.h"
#include "Random.h"

#include <cmath>

namespace gravitas {

namespace {
constexpr double kMassKept = 0.999;
} // namespace

std::string makePlummer(const ObjectPlan& plan, Random& random, BodyPlacer& placer) {
    const double a = plan.settings.size;
    const double g = plan.settings.gravitationalConstant;
    const double mass = plan.mass / plan.bodies;
    const double radius = plan.radius.small(mass);
    const double escapeAtCentre = std::sqrt(2.0 * g * plan.mass / a);
    for (int i = 0; i < plan.bodies && placer.going(); ++i) {
        int tries = 0;
        for (;;) {
            // M(r) / M = (r^2 / (r^2 + a^2))^(3/2), inverted.
            const double share = kMassKept * random.uniformPositive();
            const double r = a / std::sqrt(portable::exp(-2.0 / 3.0 * portable::log(share)) - 1.0);
            // f(q) = q^2 (1 - q^2)^(7/2) for q the speed over the escape speed, below 0.1.
            double q = 0.0;
            for (;;) {
                q = random.uniform();
                const double rest = 1.0 - q * q;
                if (0.1 * random.uniform() < q * q * rest * rest * rest * std::sqrt(rest))
                    break;
            }
            const double s = r / a;
            const double speed = q * escapeAtCentre / std::sqrt(std::sqrt(1.0 + s * s));
            const Vector position = r * unitVector(random);
            const Vector velocity = speed * unitVector(random);
            float color[3];
            starColor(random, color);
            if (placer.place(position, velocity, mass, radius, color))
                break;
            if (++tries == kPlacementTries)
                return tooCrowded();
        }
    }
    placer.centreObject();
    return {};
}

} // namespace gravitas
