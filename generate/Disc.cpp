// A disc galaxy: a point mass at the centre and a razor-thin exponential disc of stars between
// kDiscInnerEdge and kDiscOuterEdge scale lengths, rotating counter-clockwise seen from +z, with
// the velocities of ThinDisc.h's discVelocities. The radius of a star is the sum of two
// exponential numbers times the scale length, whose density R exp(-R / Rd) is that of the disc's
// mass.
#include "BodyPlacer.h"
#include "Objects.h"
#include "PortableMath.h"
#include "Random.h"
#include "Scales.h"
#include "ThinDisc.h"

#include <vector>

namespace gravitas {

namespace {

// discVelocities costs some hundred exponentials: it is tabulated at this many radii, evenly
// spaced over the disc, and interpolated linearly between them (a relative error near 1e-6).
constexpr int kTableIntervals = 4096;

class VelocityTable {
public:
    VelocityTable(const ThinDisc& disc, double toomreQ)
        : inner_(kDiscInnerEdge * disc.scaleLength),
          step_((kDiscOuterEdge - kDiscInnerEdge) * disc.scaleLength / kTableIntervals) {
        rows_.reserve(kTableIntervals + 1);
        for (int i = 0; i <= kTableIntervals; ++i)
            rows_.push_back(discVelocities(disc, toomreQ, inner_ + i * step_));
    }

    DiscVelocities at(double radius) const {
        double x = (radius - inner_) / step_;
        x = x < 0.0 ? 0.0 : x > kTableIntervals ? kTableIntervals : x;
        int i = static_cast<int>(x);
        if (i == kTableIntervals)
            --i;
        const double t = x - i;
        const DiscVelocities& a = rows_[i];
        const DiscVelocities& b = rows_[i + 1];
        const auto mix = [t](double u, double v) { return u + t * (v - u); };
        return {mix(a.meanRotation, b.meanRotation), mix(a.radialDispersion, b.radialDispersion),
                mix(a.azimuthalDispersion, b.azimuthalDispersion)};
    }

private:
    double inner_, step_;
    std::vector<DiscVelocities> rows_;
};

} // namespace

std::string makeDisc(const ObjectPlan& plan, Random& random, BodyPlacer& placer) {
    const GeneratorSettings& s = plan.settings;
    const double rd = s.size;
    const double central = s.centralMassFraction * plan.mass;
    const int stars = central > 0.0 ? plan.bodies - 1 : plan.bodies;
    const double starMass = (plan.mass - central) / stars;
    const ThinDisc disc{s.gravitationalConstant, plan.mass - central, rd, central};

    if (central > 0.0) {
        const float color[3] = {1.0f, 0.85f, 0.5f};
        if (!placer.place({}, {}, central,
                          plan.radius.centre(central, starMass, kDiscInnerEdge * rd), color,
                          "Nucleus"))
            return tooCrowded();
    }
    const VelocityTable table(disc, s.toomreQ);
    const double radius = plan.radius.small(starMass);
    for (int i = 0; i < stars && placer.going(); ++i) {
        int tries = 0;
        for (;;) {
            double r = 0.0;
            do {
                const double u = random.uniformPositive();
                r = -rd * portable::log(u * random.uniformPositive());
            } while (r < kDiscInnerEdge * rd || r > kDiscOuterEdge * rd);
            const double phi = 2.0 * kPi * random.uniform();
            const double c = portable::cos(phi), sn = portable::sin(phi);
            const DiscVelocities v = table.at(r);
            double radial = 0.0, azimuthal = 0.0;
            normalPair(random, radial, azimuthal);
            const double vr = v.radialDispersion * radial;
            const double vphi = v.meanRotation + v.azimuthalDispersion * azimuthal;
            float color[3];
            starColor(random, color);
            if (placer.place({r * c, r * sn, 0.0}, {vr * c - vphi * sn, vr * sn + vphi * c, 0.0},
                             starMass, radius, color))
                break;
            if (++tries == kPlacementTries)
                return tooCrowded();
        }
    }
    placer.centreObject();
    return {};
}

} // namespace gravitas
