#pragma once

#include "UnitSystem.h"

#include <string>

namespace gravitas {

// The quantities the palettes, tables, graphs and logs show.
enum class Quantity {
    Length,
    Time,
    Mass,
    Velocity,
    Acceleration,
    Energy,
    Momentum,
    AngularMomentum,
    GravitationalConstant
};

// The symbol of the quantity's unit in the system, built from its length, time and mass units:
// "au/d", "M☉ au²/d²", "kg m²/s", "m³/(kg s²)"; a symbol with a blank in it is put in parentheses
// where it is combined ("(1000 km)/h"). SI's energy is "J". Empty in model units.
std::string quantitySymbol(const UnitSystem& units, Quantity quantity);

} // namespace gravitas
