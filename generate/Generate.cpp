/*
 * Turns settings into a filled world, then aims a camera that frames it. The world is reset before
 * the settings are checked, so a refused request still loses what it held. One random stream and
 * one placer serve the whole run: in a collision the second object draws on from where the first
 * stopped, so the order of the calls is part of the result. An object maker reports failure as
 * text, while cancelling shows only through the placer's going().
 */
#include "Generate.h"

#include "Objects.h"
#include "Random.h"
#include "Scales.h"
#include "View.h"
#include "World.h"

#include <charconv>
#include <cmath>

namespace gravitas {

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 520;
// tan 22.5 degrees, half the view's vertical angle.
constexpr double kTanHalfView = 0.41421356237309503;

// to_chars writes the shortest digits that read back as the same double, in no locale and with no
// terminating zero, so the returned pointer marks the end of the text. 1.0 comes out as "1".
std::string shortNumber(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

const char* kindTitle(GeneratorKind kind) {
    switch (kind) {
    case GeneratorKind::Plummer:
        return "Plummer cluster";
    case GeneratorKind::Disc:
        return "Disc galaxy";
    case GeneratorKind::Ring:
        return "Planetesimal ring";
    case GeneratorKind::Swarm:
        return "Random swarm";
    case GeneratorKind::Collision:
        return "Collision";
    }
    return "";
}

// The default settings give "Plummer cluster: 1000 bodies, seed 1 (G = 1)".
std::string worldName(const GeneratorSettings& s) {
    std::string name = kindTitle(s.kind);
    if (s.kind == GeneratorKind::Collision)
        name += std::string(" of two ") +
                (s.objectKind == GeneratorKind::Disc ? "disc galaxies" : "Plummer clusters");
    return name + ": " + std::to_string(s.bodies) + " bodies, seed " + std::to_string(s.seed) +
           " (G = " + shortNumber(s.gravitationalConstant) + ")";
}

std::string makeObject(GeneratorKind kind, const ObjectPlan& plan, Random& random,
                       BodyPlacer& placer) {
    switch (kind) {
    case GeneratorKind::Disc:
        return makeDisc(plan, random, placer);
    case GeneratorKind::Ring:
        return makeRing(plan, random, placer);
    case GeneratorKind::Swarm:
        return makeSwarm(plan, random, placer);
    // Collision would land here too, but settingsError admits only Plummer and Disc as the objects
    // of a collision.
    default:
        return makePlummer(plan, random, placer);
    }
}

const char* bodyPrefix(GeneratorKind kind) {
    switch (kind) {
    case GeneratorKind::Ring:
        return "Planetesimal";
    case GeneratorKind::Swarm:
        return "Body";
    default:
        return "Star";
    }
}

} // namespace

GenerateOutcome generateWorld(const GeneratorSettings& s, World& world,
                              const GeneratorProgress& progress) {
    world.reset();
    if (std::string error = settingsError(s); !error.empty())
        return {error};
    const Scales scales = scalesOf(s);
    world.timeStep = scales.timeStep;
    world.gravitationalConstant = s.gravitationalConstant;
    world.mergeOnCollision = s.merge;
    world.restitution = 1.0;
    world.adaptiveTimeStepping = false;
    setNameField(world.name, worldName(s));

    const RadiusChoice radius{s.radiusRule, s.radiusValue, scales.automaticRadius};
    Random random(s.seed);
    BodyPlacer placer(world, s.bodies, progress);
    const double smallRadius = radius.small(s.mass / s.bodies);
    std::string error;
    if (s.kind == GeneratorKind::Collision) {
        // Equal halves falling together along x, offset by the impact parameter along y, their
        // common centre of mass at rest at the origin.
        const double d = s.separation * s.size;
        const double b = s.impactParameter * s.size;
        // The centres start d apart, not d apart along x. With size 1, separation 10 and impact
        // parameter 2 this is sqrt(100 - 4) = 9.80. settingsError keeps b below d, so the root is
        // of a positive number.
        const double along = std::sqrt(d * d - b * b);
        // The relative speed, of which each half takes 0.5 in opposite directions. With G, mass
        // and approach speed 1 and d = 10 it is sqrt(0.2) = 0.447, or 0.224 each.
        const double speed =
            s.approachSpeed * std::sqrt(2.0 * s.gravitationalConstant * s.mass / d);
        // An odd count gives the second object the extra body: 1001 splits into 500 and 501. Each
        // still has half the mass, so the momenta cancel, though the masses of single bodies then
        // differ slightly between the two.
        const int first = s.bodies / 2;
        const char* prefix = bodyPrefix(s.objectKind);
        placer.beginObject({-0.5 * along, -0.5 * b, 0.0}, {0.5 * speed, 0.0, 0.0}, smallRadius,
                           std::string("A ") + prefix);
        error = makeObject(s.objectKind, {s, first, 0.5 * s.mass, radius}, random, placer);
        if (error.empty() && placer.going()) {
            placer.beginObject({0.5 * along, 0.5 * b, 0.0}, {-0.5 * speed, 0.0, 0.0}, smallRadius,
                               std::string("B ") + prefix);
            error = makeObject(s.objectKind, {s, s.bodies - first, 0.5 * s.mass, radius}, random,
                               placer);
        }
    } else {
        placer.beginObject({}, {}, smallRadius, bodyPrefix(s.kind));
        error = makeObject(s.kind, {s, s.bodies, s.mass, radius}, random, placer);
    }
    if (!error.empty())
        return {error};
    return {{}, !placer.going()};
}

void setUpGeneratedView(const GeneratorSettings& settings, const World& world, View& view) {
    // A sphere of radius R touches the edge of the vertical view from R / sin 22.5 degrees = 2.61
    // R. This gives 1.15 / 0.414 = 2.78 R, which leaves a small margin.
    const double distance = 1.15 * scalesOf(settings).viewRadius / kTanHalfView;
    view.cameraFocus = Vector();
    view.cameraPosition = Vector(0.0, 0.0, distance);
    view.autoDistance = distance;
    view.gridEnabled = false;
    view.showVectors = false;
    view.trackball->setAngles({0.0, 0.0, 0.0});
    view.trackball->setSize(kWindowWidth, kWindowHeight);
    setNameField(view.name, world.name);
}

} // namespace gravitas
