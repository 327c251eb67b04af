// A random swarm: positions uniform in a sphere of radius `size`, velocities uniform in a ball,
// scaled so that the kinetic energy is the virial ratio times the potential energy of a uniform
// sphere, 3 G M^2 / (5 R) (that of the continuum: the sampled one differs by its noise).
#include "Body.h"
#include "BodyPlacer.h"
#include "Objects.h"
#include "Random.h"

#include <cmath>

namespace gravitas {

std::string makeSwarm(const ObjectPlan& plan, Random& random, BodyPlacer& placer) {
    const GeneratorSettings& s = plan.settings;
    const double mass = plan.mass / plan.bodies;
    const double radius = plan.radius.small(mass);
    for (int i = 0; i < plan.bodies && placer.going(); ++i) {
        int tries = 0;
        for (;;) {
            const Vector position = s.size * pointInUnitBall(random);
            const Vector velocity = pointInUnitBall(random);
            const double shade = random.uniform(0.4, 1.0);
            const float color[3] = {static_cast<float>(0.5 * shade), static_cast<float>(shade),
                                    static_cast<float>(0.7 * shade)};
            if (placer.place(position, velocity, mass, radius, color))
                break;
            if (++tries == kPlacementTries)
                return tooCrowded();
        }
    }
    placer.centreObject();
    // The placer's velocity is the object's mean: the spread about it is scaled.
    const std::vector<Body*>& bodies = placer.objectBodies();
    Vector mean;
    double kinetic = 0.0;
    for (const Body* body : bodies)
        mean += body->velocity * (1.0 / bodies.size());
    for (const Body* body : bodies)
        kinetic += 0.5 * body->mass * (body->velocity - mean).magnitudeSquared();
    const double wanted =
        s.virialRatio * 3.0 * s.gravitationalConstant * plan.mass * plan.mass / (5.0 * s.size);
    const double scale = kinetic > 0.0 ? std::sqrt(wanted / kinetic) : 0.0;
    for (Body* body : bodies)
        body->velocity = mean + (body->velocity - mean) * scale;
    return {};
}

} // namespace gravitas
