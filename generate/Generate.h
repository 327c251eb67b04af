#pragma once

#include "BodyPlacer.h"
#include "GeneratorSettings.h"

#include <string>

namespace gravitas {

class View;
class World;

struct GenerateOutcome {
    std::string error; // why the settings could not be generated, in a sentence
    bool cancelled = false;
    bool ok() const { return error.empty() && !cancelled; }
};

// Resets the world and fills it by the settings: the bodies, the time step the kind needs
// (Scales.h), the gravitational constant, the collision model (merge or bounce, restitution 1),
// fixed steps, and a name that says what it is. The same settings give the same world, bit for
// bit, on every processor: the numbers come from Random (xoshiro256**) through PortableMath's
// functions and the four operations and square roots alone. The progress callback hears of every
// thousand bodies; when it returns false the world is left half made and the outcome cancelled.
GenerateOutcome generateWorld(const GeneratorSettings& settings, World& world,
                              const GeneratorProgress& progress = {});

// Sets up the view of a generated world: named as the world, no grid, looking down the z axis at
// the centre from where a sphere of the kind's view radius fills the window (640 x 520 points).
void setUpGeneratedView(const GeneratorSettings& settings, const World& world, View& view);

} // namespace gravitas
