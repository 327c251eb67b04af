#pragma once

#include <string>

#include "World.h"

class Session;

// The world's parameters as the simulation palette edits them.
struct WorldSettings {
    double timeStep = 0.0;
    double gravitationalConstant = 0.0;
    double restitution = 0.0;
    bool adaptiveTimeStepping = false;
    bool mergeOnCollision = false;
    float msPerUpdate = 0.0f;
    int traceHistoryPoints = 0;
    std::string name;
    gravitas::GravityMethod gravityMethod = gravitas::GravityMethod::Exact;
    double openingAngle = 0.0;
    double softening = 0.0;
    gravitas::UnitSystem units;

    static WorldSettings of(const gravitas::World& world);
};

bool operator==(const WorldSettings& a, const WorldSettings& b);

// Writes into the world each parameter in which `from` and `to` differ, as `to` has it.
void applyChange(Session& session, gravitas::World& world, const WorldSettings& from,
                 const WorldSettings& to);
