/*
 * Builds the text of a quantity's unit from the symbols of the system's length, time and mass
 * units, so a custom system gets its compound symbols the same way as the built-in ones.
 */
#include "QuantitySymbol.h"

namespace gravitas {

namespace {

// A unit's symbol as a factor of a compound one.
std::string factor(const Unit& unit) {
    // Without the parentheses an exponent would seem to belong to the last word only, as in "1000
    // km²".
    return unit.symbol.find(' ') == std::string::npos ? unit.symbol : "(" + unit.symbol + ")";
}

} // namespace

std::string quantitySymbol(const UnitSystem& units, Quantity quantity) {
    if (!units.hasSizes())
        return {};
    const std::string l = factor(units.length());
    const std::string t = factor(units.time());
    const std::string m = factor(units.mass());
    switch (quantity) {
    case Quantity::Length:
        return units.length().symbol;
    case Quantity::Time:
        return units.time().symbol;
    case Quantity::Mass:
        return units.mass().symbol;
    case Quantity::Velocity:
        return l + "/" + t;
    case Quantity::Acceleration:
        return l + "/" + t + "\u00b2";
    case Quantity::Energy:
        // Goes by the kind, not the symbols: a custom system of m, s and kg shows "kg m²/s²".
        if (units.kind == UnitSystemKind::SI)
            return "J";
        return m + " " + l + "\u00b2/" + t + "\u00b2";
    case Quantity::Momentum:
        return m + " " + l + "/" + t;
    case Quantity::AngularMomentum:
        return m + " " + l + "\u00b2/" + t;
    // Galactic units give "kpc³/((10¹⁰ M☉) Myr²)".
    case Quantity::GravitationalConstant:
        return l + "\u00b3/(" + m + " " + t + "\u00b2)";
    }
    return {};
}

} // namespace gravitas
