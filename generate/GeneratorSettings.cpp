/*
 * Decides whether settings can be generated, and maps kinds to and from their text keys. The check
 * returns the first failure it meets: the number of bodies, the kind of a collision's objects, a
 * list of ranges built for the kind at hand, and last the one rule that relates two values. Values
 * that the chosen kind or radius rule does not use are not looked at, so they may hold anything.
 */
#include "GeneratorSettings.h"

#include "DocumentLimits.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace gravitas {

namespace {

struct KindKey {
    GeneratorKind kind;
    const char* key;
};
// Both lookups scan this table, so a new kind needs a row here: without one its key is empty and
// no text selects it.
constexpr KindKey kKindKeys[] = {{GeneratorKind::Plummer, "plummer"},
                                 {GeneratorKind::Disc, "disc"},
                                 {GeneratorKind::Ring, "ring"},
                                 {GeneratorKind::Swarm, "swarm"},
                                 {GeneratorKind::Collision, "collision"}};

// A value the settings need within [lo, hi]; a finite one only.
struct Bound {
    const char* what;
    double value;
    double lo, hi;
    bool loOpen; // value > lo rather than >= lo
};

std::string shortNumber(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general).ptr;
    return std::string(text, end);
}

// Returns an empty text when the value fits. NaN and the infinities fail whatever the bounds. A
// size of 0 has an open lower bound and gives "the size must be above 0 and at most 1e+30".
std::string withinBounds(const Bound& b) {
    const bool ok =
        std::isfinite(b.value) && (b.loOpen ? b.value > b.lo : b.value >= b.lo) && b.value <= b.hi;
    if (ok)
        return {};
    return std::string(b.what) + " must be " + (b.loOpen ? "above " : "at least ") +
           shortNumber(b.lo) + " and at most " + shortNumber(b.hi);
}

constexpr double kLarge = 1e30;

} // namespace

const char* generatorKindKey(GeneratorKind kind) {
    for (const KindKey& k : kKindKeys)
        if (k.kind == kind)
            return k.key;
    return "";
}

std::optional<GeneratorKind> generatorKindFromKey(std::string_view key) {
    for (const KindKey& k : kKindKeys)
        if (key == k.key)
            return k.kind;
    return std::nullopt;
}

int minimumBodies(const GeneratorSettings& settings) {
    switch (settings.kind) {
    case GeneratorKind::Disc:
    case GeneratorKind::Ring:
        return 2;
    case GeneratorKind::Collision:
        // The bodies are halved between the objects and a disc needs two, hence 4: with 3 the
        // first disc would get 3 / 2 = 1.
        return settings.objectKind == GeneratorKind::Disc ? 4 : 2;
    default:
        return 1;
    }
}

std::string settingsError(const GeneratorSettings& s) {
    const int fewest = minimumBodies(s);
    if (s.bodies < fewest || s.bodies > kMaxBodies)
        return "the number of bodies must be from " + std::to_string(fewest) + " to " +
               std::to_string(kMaxBodies);
    if (s.kind == GeneratorKind::Collision && s.objectKind != GeneratorKind::Plummer &&
        s.objectKind != GeneratorKind::Disc)
        return "the objects of a collision must be Plummer spheres or discs";
    std::vector<Bound> bounds = {
        {"the gravitational constant", s.gravitationalConstant, 0.0, kLarge, true},
        {"the size", s.size, 0.0, kLarge, true},
        {"the mass", s.mass, 0.0, kLarge, true},
    };
    // The automatic rule adds no bound here, since it does not read radiusValue.
    if (s.radiusRule == RadiusRule::Fixed)
        bounds.push_back({"the radius", s.radiusValue, 0.0, kLarge, true});
    if (s.radiusRule == RadiusRule::Density)
        bounds.push_back({"the density", s.radiusValue, 0.0, kLarge, true});
    // A collision of discs needs the disc's own values as well as the collision's, so both groups
    // of bounds apply to it.
    const bool disc = s.kind == GeneratorKind::Disc ||
                      (s.kind == GeneratorKind::Collision && s.objectKind == GeneratorKind::Disc);
    if (disc) {
        bounds.push_back({"the central mass fraction", s.centralMassFraction, 0.0, 0.99, false});
        bounds.push_back({"Toomre's Q", s.toomreQ, 0.0, 10.0, true});
    }
    if (s.kind == GeneratorKind::Ring) {
        bounds.push_back({"the ring's mass fraction", s.ringMassFraction, 0.0, 0.5, true});
        bounds.push_back({"the inner radius", s.innerRadius, 0.0, 0.99, true});
        // The lower bounds here are closed but above zero: an exactly circular or exactly flat
        // ring is refused.
        bounds.push_back({"the eccentricity", s.eccentricity, 1e-4, 0.3, false});
        bounds.push_back({"the inclination", s.inclination, 1e-4, 0.3, false});
    }
    if (s.kind == GeneratorKind::Swarm)
        bounds.push_back({"the virial ratio", s.virialRatio, 0.0, 2.0, false});
    if (s.kind == GeneratorKind::Collision) {
        bounds.push_back({"the separation", s.separation, 0.0, 1e6, true});
        bounds.push_back({"the impact parameter", s.impactParameter, 0.0, 1e6, false});
        bounds.push_back({"the approach speed", s.approachSpeed, 0.0, 100.0, false});
    }
    for (const Bound& b : bounds)
        if (std::string error = withinBounds(b); !error.empty())
            return error;
    // generateWorld takes the root of separation squared less impact parameter squared. Equal
    // values would leave no distance to close along x, and a larger impact parameter would give
    // NaN. The ranges are checked first, so both numbers are finite here.
    if (s.kind == GeneratorKind::Collision && s.impactParameter >= s.separation)
        return "the impact parameter must be less than the separation";
    return {};
}

} // namespace gravitas
