#pragma once

#include "GeneratorSettings.h"
#include "Vector.h"

#include <string>

namespace gravitas {

class BodyPlacer;
class Random;

// The radius of each body by the settings' rule.
struct RadiusChoice {
    RadiusRule rule = RadiusRule::Automatic;
    double value = 0.0;     // the fixed radius or the density
    double automatic = 0.0; // the small bodies' radius by the automatic rule (Scales.h)

    double small(double mass) const;
    // A central body: by the automatic rule as dense as the small bodies of `smallMass`, but no
    // larger than a quarter of the distance to the innermost small bodies, `innerEdge`.
    double centre(double mass, double smallMass, double innerEdge) const;
};

// One object of `bodies` bodies and `mass` in all, centred on the placer's current object.
struct ObjectPlan {
    const GeneratorSettings& settings;
    int bodies;
    double mass;
    RadiusChoice radius;
};

// Each makes its object and returns why it could not, or an empty text; the placer stops going
// when asked to.
std::string makePlummer(const ObjectPlan& plan, Random& random, BodyPlacer& placer);
std::string makeDisc(const ObjectPlan& plan, Random& random, BodyPlacer& placer);
std::string makeRing(const ObjectPlan& plan, Random& random, BodyPlacer& placer);
std::string makeSwarm(const ObjectPlan& plan, Random& random, BodyPlacer& placer);

// What the objects share.
inline constexpr double kPi = 3.14159265358979311600;
// Attempts at a body that touches none before its object gives up.
inline constexpr int kPlacementTries = 1000;
std::string tooCrowded();
// A point uniformly in the unit ball, by rejection from the cube around it.
Vector pointInUnitBall(Random& random);
// A direction uniformly on the unit sphere: such a point, away from the centre, made unit.
Vector unitVector(Random& random);
// A pair of independent standard normal numbers (Marsaglia's polar method).
void normalPair(Random& random, double& a, double& b);
// A star's colour: a random shade from orange-white to blue-white.
void starColor(Random& random, float (&color)[3]);

} // namespace gravitas
