/*
 * Reads a world's parameters into a plain value, compares two such values, and writes the
 * difference between them into a world. What is written depends on the before and after values
 * alone, so a parameter that is equal in both keeps whatever the world holds now. Exchanging the
 * two values reverses an edit.
 */
#include "WorldSettings.h"

#include "NameField.h"
#include "RunLoop.h"
#include "SameBits.h"
#include "Session.h"
#include "World.h"

using namespace gravitas;

WorldSettings WorldSettings::of(const World& world) {
    // The values are matched to the members by position, so this order must be the order of
    // declaration in WorldSettings. Exchanging two of the doubles would still compile and would
    // mix up the parameters.
    return {world.timeStep,           world.gravitationalConstant,
            world.restitution,        world.adaptiveTimeStepping,
            world.mergeOnCollision,   world.msPerUpdate,
            world.traceHistoryPoints, world.name,
            world.gravityMethod,      world.openingAngle,
            world.softening,          world.units};
}

namespace {
bool sameUnit(const Unit& a, const Unit& b) {
    return a.symbol == b.symbol && sameBits(a.inSI, b.inSI);
}
// The custom units count whatever the kind is, so an edit to one of them is a change even if the
// kind stays the same.
bool sameUnits(const UnitSystem& a, const UnitSystem& b) {
    return a.kind == b.kind && sameUnit(a.customLength, b.customLength) &&
           sameUnit(a.customTime, b.customTime) && sameUnit(a.customMass, b.customMass);
}
} // namespace

bool operator==(const WorldSettings& a, const WorldSettings& b) {
    return sameBits(a.timeStep, b.timeStep) &&
           sameBits(a.gravitationalConstant, b.gravitationalConstant) &&
           sameBits(a.restitution, b.restitution) &&
           a.adaptiveTimeStepping == b.adaptiveTimeStepping &&
           a.mergeOnCollision == b.mergeOnCollision && sameBits(a.msPerUpdate, b.msPerUpdate) &&
           a.traceHistoryPoints == b.traceHistoryPoints && a.name == b.name &&
           a.gravityMethod == b.gravityMethod && sameBits(a.openingAngle, b.openingAngle) &&
           sameBits(a.softening, b.softening) && sameUnits(a.units, b.units);
}

// With a time step going from 0.1 to 0.2 and a softening of 0 in both, only the time step is
// written; a softening since set to 0.5 stays.
void applyChange(Session& session, World& world, const WorldSettings& from,
                 const WorldSettings& to) {
    if (!sameBits(from.timeStep, to.timeStep))
        world.timeStep = to.timeStep;
    if (!sameBits(from.gravitationalConstant, to.gravitationalConstant))
        world.gravitationalConstant = to.gravitationalConstant;
    if (!sameBits(from.restitution, to.restitution))
        world.restitution = to.restitution;
    if (from.adaptiveTimeStepping != to.adaptiveTimeStepping)
        world.adaptiveTimeStepping = to.adaptiveTimeStepping;
    if (from.mergeOnCollision != to.mergeOnCollision)
        world.mergeOnCollision = to.mergeOnCollision;
    // The speed is handed to the run loop instead of being written into the world here.
    if (!sameBits(from.msPerUpdate, to.msPerUpdate))
        session.runLoop().setWorldSpeed(to.msPerUpdate);
    if (from.traceHistoryPoints != to.traceHistoryPoints)
        world.traceHistoryPoints = to.traceHistoryPoints;
    if (from.name != to.name)
        setNameField(world.name, to.name);
    if (from.gravityMethod != to.gravityMethod)
        world.gravityMethod = to.gravityMethod;
    if (!sameBits(from.openingAngle, to.openingAngle))
        world.openingAngle = to.openingAngle;
    if (!sameBits(from.softening, to.softening))
        world.softening = to.softening;
    // Units go over whole: a difference in one custom symbol replaces the kind and all three
    // custom units.
    if (!sameUnits(from.units, to.units))
        world.units = to.units;
}
