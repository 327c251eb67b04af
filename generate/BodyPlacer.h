#pragma once

#include "Vector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gravitas {

class Body;
class World;

// Told the bodies made so far and the total; returns false to stop the generator.
using GeneratorProgress = std::function<bool(int done, int total)>;

// Adds the generated bodies to a world, none touching another where it starts: a spatial hash of
// cells as wide as the small bodies' touching distance finds the neighbours, and bodies larger
// than that (the centres) are checked against every new one.
class BodyPlacer {
public:
    BodyPlacer(World& world, int total, const GeneratorProgress& progress);

    // Starts an object whose bodies are placed relative to `position` and `velocity`, with
    // `smallRadius` the radius of most of them, and names "PREFIX NUMBER".
    void beginObject(const Vector& position, const Vector& velocity, double smallRadius,
                     const std::string& prefix);
    // Adds a body at the object's position + `position`, unless it would touch one already
    // placed; false then. Named `name`, or "PREFIX NUMBER" when it is empty.
    bool place(const Vector& position, const Vector& velocity, double mass, double radius,
               const float (&color)[3], const std::string& name = {});
    // Moves the object's bodies so that their centre of mass and its velocity are the object's.
    void centreObject();
    // The object's bodies so far.
    const std::vector<Body*>& objectBodies() const { return object_; }

    // False once the progress callback asked to stop.
    bool going() const { return going_; }
    int placed() const { return placed_; }

private:
    struct Cell {
        std::int64_t x, y, z;
        bool operator==(const Cell&) const = default;
    };
    struct CellHash {
        std::size_t operator()(const Cell& c) const;
    };
    Cell cellOf(const Vector& p) const;
    bool touchesAny(const Vector& p, double radius) const;
    void insert(Body* body);
    void rebuild();

    World& world_;
    int total_;
    const GeneratorProgress& progress_;
    bool going_ = true;
    int placed_ = 0;
    Vector origin_, velocity_;
    std::string prefix_;
    int objectNumber_ = 0;
    double cellSize_ = 1.0;
    std::vector<Body*> all_;
    std::vector<Body*> object_;
    std::vector<Body*> large_;
    std::unordered_map<Cell, std::vector<Body*>, CellHash> cells_;
};

} // namespace gravitas
