#include "ThinDisc.h"

#include "PortableMath.h"

#include <cmath>

namespace gravitas {

namespace {
constexpr double kPi = 3.14159265358979311600;
} // namespace

double ThinDisc::surfaceDensity(double radius) const {
    const double centre = discMass / (2.0 * kPi * scaleLength * scaleLength);
    return centre * portable::exp(-radius / scaleLength);
}

double ThinDisc::circularSpeedSquared(double radius) const {
    using namespace portable;
    const double y = radius / (2.0 * scaleLength);
    // 4 pi G Sigma0 Rd = 2 G M / Rd.
    const double disc = 2.0 * gravitationalConstant * discMass / scaleLength * y * y *
                        (besselI0(y) * besselK0(y) - besselI1(y) * besselK1(y));
    return disc + gravitationalConstant * centralMass / radius;
}

double ThinDisc::circularSpeedSquaredSlope(double radius) const {
    using namespace portable;
    const double y = radius / (2.0 * scaleLength);
    const double i0 = besselI0(y), i1 = besselI1(y), k0 = besselK0(y), k1 = besselK1(y);
    // d/dy of y^2 B with B = I0 K0 - I1 K1 and dB/dy = 2 (I1 K0 - I0 K1) + 2 I1 K1 / y
    // (I0' = I1, K0' = -K1, I1' = I0 - I1 / y, K1' = -K0 - K1 / y).
    const double b = i0 * k0 - i1 * k1;
    const double slopeB = 2.0 * (i1 * k0 - i0 * k1) + 2.0 * i1 * k1 / y;
    const double perY =
        2.0 * gravitationalConstant * discMass / scaleLength * (2.0 * y * b + y * y * slopeB);
    return perY / (2.0 * scaleLength) - gravitationalConstant * centralMass / (radius * radius);
}

double ThinDisc::epicyclicFrequencySquared(double radius) const {
    return circularSpeedSquaredSlope(radius) / radius +
           2.0 * circularSpeedSquared(radius) / (radius * radius);
}

DiscVelocities discVelocities(const ThinDisc& disc, double toomreQ, double radius) {
    const double vc2 = disc.circularSpeedSquared(radius);
    const double kappa2 = disc.epicyclicFrequencySquared(radius);
    const double omega2 = vc2 / (radius * radius);
    DiscVelocities v;
    v.radialDispersion = 3.36 * toomreQ * disc.gravitationalConstant * disc.surfaceDensity(radius) /
                         std::sqrt(kappa2);
    v.azimuthalDispersion = v.radialDispersion * std::sqrt(kappa2 / (4.0 * omega2));
    // d ln kappa^2 / d ln R by a central difference; sigma_R^2 goes as Sigma^2 / kappa^2.
    const double h = 1e-4 * radius;
    const double kappaSlope =
        (disc.epicyclicFrequencySquared(radius + h) - disc.epicyclicFrequencySquared(radius - h)) /
        (2.0 * h) * radius / kappa2;
    const double densitySlope = -radius / disc.scaleLength;
    const double sigmaR2 = v.radialDispersion * v.radialDispersion;
    const double sigmaPhi2 = v.azimuthalDispersion * v.azimuthalDispersion;
    const double rotation2 = vc2 + sigmaR2 * (3.0 * densitySlope - kappaSlope + 1.0) - sigmaPhi2;
    v.meanRotation = rotation2 > 0.0 ? std::sqrt(rotation2) : 0.0;
    return v;
}

} // namespace gravitas
