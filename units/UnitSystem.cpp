/*
 * Gives each kind of unit system its length, time and mass units, with the velocity symbol and G
 * that go with them. The three unit accessors share one switch, while the names live in a table
 * that both name lookups scan, so a new kind needs an entry in each. Units are built anew at every
 * call; nothing is cached.
 */
#include "UnitSystem.h"

namespace gravitas {

namespace {

// The first entry is also the fallback of unitSystemName, so Model has to stay in front.
constexpr struct {
    UnitSystemKind kind;
    const char* name;
} kSystems[] = {
    {UnitSystemKind::Model, "Model units"},
    {UnitSystemKind::SI, "SI"},
    {UnitSystemKind::Astronomical, "Astronomical"},
    {UnitSystemKind::Galactic, "Galactic"},
    {UnitSystemKind::Custom, "Custom"},
};

struct Units {
    Unit length, time, mass;
};

Units unitsOf(const UnitSystem& system) {
    switch (system.kind) {
    case UnitSystemKind::Model:
        return {{"", 1.0}, {"", 1.0}, {"", 1.0}};
    case UnitSystemKind::SI:
        return {{"m", 1.0}, {"s", 1.0}, {"kg", 1.0}};
    case UnitSystemKind::Astronomical:
        return {{"au", kMetresPerAstronomicalUnit},
                {"d", kSecondsPerDay},
                {"M\u2609", kKilogramsPerSolarMass}};
    case UnitSystemKind::Galactic:
        return {{"kpc", kMetresPerKiloparsec},
                {"Myr", kSecondsPerMegayear},
                {"10\u00b9\u2070 M\u2609", 1e10 * kKilogramsPerSolarMass}};
    // Leaves the switch for the return below, the one place where the custom units are read.
    case UnitSystemKind::Custom:
        break;
    }
    return {system.customLength, system.customTime, system.customMass};
}

} // namespace

// The custom units keep their defaults, an empty symbol and size 1, so a usable Custom system
// comes from custom() instead.
UnitSystem UnitSystem::of(UnitSystemKind kind) {
    UnitSystem system;
    system.kind = kind;
    return system;
}

UnitSystem UnitSystem::custom(Unit length, Unit time, Unit mass) {
    UnitSystem system;
    system.kind = UnitSystemKind::Custom;
    system.customLength = std::move(length);
    system.customTime = std::move(time);
    system.customMass = std::move(mass);
    return system;
}

Unit UnitSystem::length() const {
    return unitsOf(*this).length;
}
Unit UnitSystem::time() const {
    return unitsOf(*this).time;
}
Unit UnitSystem::mass() const {
    return unitsOf(*this).mass;
}

std::string UnitSystem::velocitySymbol() const {
    if (!hasSizes())
        return {};
    return length().symbol + "/" + time().symbol;
}

std::optional<double> UnitSystem::gravitationalConstant() const {
    switch (kind) {
    case UnitSystemKind::Model:
        return std::nullopt;
    case UnitSystemKind::SI:
        return kGravitationalConstantSI;
    // The formula below would give this value only up to rounding, since the solar mass is itself
    // derived from it.
    case UnitSystemKind::Astronomical:
        return kAstronomicalG;
    default:
        break;
    }
    // G = G_SI M T^2 / L^3.
    const Units u = unitsOf(*this);
    // Larger mass or time units raise the number and larger length units lower it: with km, s and
    // kg it is 6.6743e-11 / 1e9 = 6.6743e-20.
    return (kGravitationalConstantSI * u.mass.inSI * (u.time.inSI * u.time.inSI)) /
           (u.length.inSI * u.length.inSI * u.length.inSI);
}

const char* unitSystemName(UnitSystemKind kind) {
    for (const auto& s : kSystems)
        if (s.kind == kind)
            return s.name;
    return kSystems[0].name;
}

// The match is exact, case included: "si" finds nothing. An unknown name gives no value, so the
// caller can tell it from "Model units".
std::optional<UnitSystemKind> unitSystemNamed(std::string_view name) {
    for (const auto& s : kSystems)
        if (name == s.name)
            return s.kind;
    return std::nullopt;
}

} // namespace gravitas
