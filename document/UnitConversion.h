#pragma once

#include "UnitSystem.h"

#include <string>
#include <vector>

namespace gravitas {

class View;
class World;

// How a conversion ended: done, or refused with the reason the user is shown.
struct [[nodiscard]] UnitConversion {
    std::string refusal; // empty when done
    bool ok() const { return refusal.empty(); }
};

// Rescales every quantity of the world and its views from world.units to `to` and makes `to`
// the world's system: positions (trace points and cameras too), velocities, masses, radii, the
// time step and elapsed time, G, the views' distances and grid spacings. Each quantity is
// multiplied or divided once by the quotient of its unit's sizes in the two systems, the larger
// over the smaller, so converting back divides or multiplies by the same number. A G equal to
// the first system's becomes the second's.
//
// Changes nothing and says why when either system is in model units, a custom unit has no
// usable size, or a body would cross one of the model's thresholds: a mass at or below 1e-12
// counts as none, bodies 1e-12 apart or closer as coincident.
UnitConversion convertUnits(World& world, const std::vector<View*>& views, const UnitSystem& to);

} // namespace gravitas
