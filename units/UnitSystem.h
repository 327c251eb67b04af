#pragma once

#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace gravitas {

// The sizes of units in SI, each the double nearest to its definition.
inline constexpr double kMetresPerAstronomicalUnit = 149597870700.0;
inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kSecondsPerJulianYear = 365.25 * kSecondsPerDay;
inline constexpr double kSecondsPerMegayear = 1e6 * kSecondsPerJulianYear;
inline constexpr double kMetresPerParsec = 648000.0 / std::numbers::pi * kMetresPerAstronomicalUnit;
inline constexpr double kMetresPerKiloparsec = 1000.0 * kMetresPerParsec;
inline constexpr double kGravitationalConstantSI = 6.67430e-11;
// G in au^3 / (day^2 solar mass) is the square of the Gaussian gravitational constant, which
// defines the solar mass: k^2 au^3 / (G day^2).
inline constexpr double kGaussianGravitationalConstant = 0.01720209895;
inline constexpr double kAstronomicalG =
    kGaussianGravitationalConstant * kGaussianGravitationalConstant;
inline constexpr double kKilogramsPerSolarMass =
    (kAstronomicalG *
     (kMetresPerAstronomicalUnit * kMetresPerAstronomicalUnit * kMetresPerAstronomicalUnit)) /
    (kGravitationalConstantSI * (kSecondsPerDay * kSecondsPerDay));

enum class UnitSystemKind { Model, SI, Astronomical, Galactic, Custom };

// One unit: the symbol it is shown with and its size in SI (m, s or kg).
struct Unit {
    std::string symbol;
    double inSI = 1.0;
    bool operator==(const Unit&) const = default;
};

// The units a document's numbers are written in. Model units have no size in SI and no symbols;
// a custom system has its own units, which the other systems keep but do not use.
struct UnitSystem {
    UnitSystemKind kind = UnitSystemKind::Model;
    Unit customLength;
    Unit customTime;
    Unit customMass;

    static UnitSystem of(UnitSystemKind kind);
    static UnitSystem custom(Unit length, Unit time, Unit mass);

    bool hasSizes() const { return kind != UnitSystemKind::Model; }
    // The units in use; for model units, empty symbols and a size of 1.
    Unit length() const;
    Unit time() const;
    Unit mass() const;
    std::string velocitySymbol() const;
    // G in this system: the defined value for SI and astronomical units, from G in SI for the
    // others; none for model units.
    std::optional<double> gravitationalConstant() const;

    bool operator==(const UnitSystem&) const = default;
};

// "Model units", "SI", "Astronomical", "Galactic", "Custom": the names documents store.
const char* unitSystemName(UnitSystemKind kind);
std::optional<UnitSystemKind> unitSystemNamed(std::string_view name);

} // namespace gravitas
