#pragma once

namespace gravitas {

// A razor-thin exponential disc, surface density Sigma(R) = Sigma0 exp(-R / Rd) with mass
// M = 2 pi Sigma0 Rd^2, and a point mass at its centre (K. C. Freeman, ApJ 160, 811, 1970):
//   v_c^2(R) = 4 pi G Sigma0 Rd y^2 [I0(y) K0(y) - I1(y) K1(y)] + G Mc / R,  y = R / (2 Rd).
struct ThinDisc {
    double gravitationalConstant = 1.0;
    double discMass = 1.0;
    double scaleLength = 1.0;
    double centralMass = 0.0;

    double surfaceDensity(double radius) const;
    // The circular speed squared at `radius` > 0, and its derivative by the radius.
    double circularSpeedSquared(double radius) const;
    double circularSpeedSquaredSlope(double radius) const;
    // The epicyclic frequency squared: kappa^2 = (dv_c^2/dR) / R + 2 v_c^2 / R^2.
    double epicyclicFrequencySquared(double radius) const;
};

// The velocities of a disc's stars at a radius, in the epicyclic approximation: the radial
// dispersion from Toomre's Q for stars, sigma_R = 3.36 Q G Sigma / kappa; the azimuthal one
// sigma_phi = sigma_R kappa / (2 Omega); the mean rotation from the Jeans equation of a thin disc,
// v_phi^2 = v_c^2 + sigma_R^2 (d ln(Sigma sigma_R^2) / d ln R + 1 - sigma_phi^2 / sigma_R^2),
// and no lower than 0 (the asymmetric drift).
struct DiscVelocities {
    double meanRotation = 0.0;
    double radialDispersion = 0.0;
    double azimuthalDispersion = 0.0;
};
DiscVelocities discVelocities(const ThinDisc& disc, double toomreQ, double radius);

} // namespace gravitas
