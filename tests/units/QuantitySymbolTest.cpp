/*
 * Checks the symbol shown for a physical quantity in a given unit system, including how the
 * symbols of length, time and mass are joined into compound ones.
 */
#include "QuantitySymbol.h"

#include <gtest/gtest.h>

using namespace gravitas;

TEST(QuantitySymbol, CompoundSymbolsComeFromTheSystemsUnits) {
    // The length symbol starts with a number, so the acceleration row expects it in parentheses
    // before the division by the squared hour.
    const UnitSystem earthMoon =
        UnitSystem::custom({"1000 km", 1e6}, {"h", 3600.0}, {"M\u2295", 5.97e24});
    // A mass symbol with a factor of its own is put in parentheses in a product but left bare
    // alone. Energy is J in SI, but mass times length squared over time squared in astronomical
    // units.
    const struct {
        const char* name;
        UnitSystem units;
        Quantity quantity;
        const char* symbol;
    } cases[] = {
        {"model units have none", UnitSystem(), Quantity::Velocity, ""},
        {"SI length", UnitSystem::of(UnitSystemKind::SI), Quantity::Length, "m"},
        {"SI energy in joules", UnitSystem::of(UnitSystemKind::SI), Quantity::Energy, "J"},
        {"SI G", UnitSystem::of(UnitSystemKind::SI), Quantity::GravitationalConstant,
         "m\u00b3/(kg s\u00b2)"},
        {"astronomical velocity", UnitSystem::of(UnitSystemKind::Astronomical), Quantity::Velocity,
         "au/d"},
        {"astronomical energy", UnitSystem::of(UnitSystemKind::Astronomical), Quantity::Energy,
         "M\u2609 au\u00b2/d\u00b2"},
        {"galactic mass stays as it is alone", UnitSystem::of(UnitSystemKind::Galactic),
         Quantity::Mass, "10\u00b9\u2070 M\u2609"},
        {"galactic momentum puts the mass in parentheses", UnitSystem::of(UnitSystemKind::Galactic),
         Quantity::Momentum, "(10\u00b9\u2070 M\u2609) kpc/Myr"},
        {"SI angular momentum", UnitSystem::of(UnitSystemKind::SI), Quantity::AngularMomentum,
         "kg m\u00b2/s"},
        {"custom acceleration", earthMoon, Quantity::Acceleration, "(1000 km)/h\u00b2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quantitySymbol(c.units, c.quantity), c.symbol);
    }
}
