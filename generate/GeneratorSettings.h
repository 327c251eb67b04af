#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gravitas {

// What a generator makes. Every kind is made in model units: lengths in units of `size`'s unit,
// masses in `mass`'s, G as given; the document keeps that G. (The document has no unit system of
// its own yet: G and the numbers together say what the units are.)
enum class GeneratorKind {
    Plummer,   // a star cluster: a Plummer sphere in virial equilibrium
    Disc,      // a disc galaxy: a central mass and a razor-thin exponential disc
    Ring,      // a planetesimal ring about a star
    Swarm,     // bodies at random in a sphere
    Collision, // two objects (Plummer spheres or discs) on a collision course
};
inline constexpr GeneratorKind kGeneratorKinds[] = {GeneratorKind::Plummer, GeneratorKind::Disc,
                                                    GeneratorKind::Ring, GeneratorKind::Swarm,
                                                    GeneratorKind::Collision};

// How the bodies' radii are chosen.
enum class RadiusRule {
    Automatic, // small enough that few bodies touch (Encounters.h), the default
    Fixed,     // every body `radiusValue`
    Density,   // every body a sphere of density `radiusValue`
};

struct GeneratorSettings {
    GeneratorKind kind = GeneratorKind::Plummer;
    int bodies = 1000;
    std::uint64_t seed = 1;
    double gravitationalConstant = 1.0;
    // The length of the object: the Plummer radius; the disc's scale length; the ring's outer
    // radius; the swarm's radius; for a collision each object's own.
    double size = 1.0;
    double mass = 1.0; // all bodies together
    RadiusRule radiusRule = RadiusRule::Automatic;
    double radiusValue = 0.01;
    bool merge = true; // the collision model: merge, else bounce

    // Disc: the central mass's share of `mass`, and Toomre's Q of the stars.
    double centralMassFraction = 0.2;
    double toomreQ = 1.5;
    // Ring: the planetesimals' share of `mass` (the star has the rest), the inner radius as a
    // share of `size`, and the root mean square eccentricity and inclination (radians).
    double ringMassFraction = 0.001;
    double innerRadius = 0.6;
    double eccentricity = 0.01;
    double inclination = 0.005;
    // Swarm: the kinetic energy over the potential energy's magnitude (0 starts at rest, 0.5 in
    // virial balance).
    double virialRatio = 0.5;
    // Collision: the kind of both objects (Plummer or Disc); the distance of their centres and
    // the impact parameter, in units of `size`; the speed of approach as a share of the speed at
    // which they would fall together from rest at infinity.
    GeneratorKind objectKind = GeneratorKind::Plummer;
    double separation = 10.0;
    double impactParameter = 2.0;
    double approachSpeed = 1.0;
};

// The kinds' names on command lines: plummer, disc, ring, swarm, collision.
const char* generatorKindKey(GeneratorKind kind);
std::optional<GeneratorKind> generatorKindFromKey(std::string_view key);
// The fewest bodies the settings' kind can be made of: a disc and a ring need their centre and one
// more, a collision two objects.
int minimumBodies(const GeneratorSettings& settings);

// Why the settings cannot be generated, in a sentence; empty when they can.
std::string settingsError(const GeneratorSettings& settings);

} // namespace gravitas
