/*
 * Places bodies one at a time, refusing those that would overlap one already there. An accepted
 * body is created in the world and recorded in the list of all bodies, in that of the current
 * object, and in either the hash cells or the list of large bodies. beginObject comes first, since
 * it sets the origin and cell size that place relies on; centreObject then shifts the finished
 * object and files the bodies anew.
 */
#include "BodyPlacer.h"

#include "Body.h"
#include "World.h"

#include <cmath>

namespace gravitas {

namespace {
// How often the progress callback hears of the bodies made.
constexpr int kProgressEvery = 1000;
// Cells beyond this index are clamped: far-flung bodies share the outer cells.
constexpr double kMaxCell = 1e15;

std::int64_t cellIndex(double coordinate, double size) {
    // Floor keeps cells equally wide across zero: with size 2, -0.5 falls in cell -1, where a
    // plain cast would give 0.
    const double i = std::floor(coordinate / size);
    // Clamped before the cast, because converting a double outside the integer's range is
    // undefined.
    return static_cast<std::int64_t>(i < -kMaxCell ? -kMaxCell : i > kMaxCell ? kMaxCell : i);
}
} // namespace

std::size_t BodyPlacer::CellHash::operator()(const Cell& c) const {
    std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9e3779b97f4a7c15u;
    h ^= static_cast<std::uint64_t>(c.y) * 0xc2b2ae3d27d4eb4fu + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(c.z) * 0x165667b19e3779f9u + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
}

// The callback is kept by reference, so it must outlive the placer.
BodyPlacer::BodyPlacer(World& world, int total, const GeneratorProgress& progress)
    : world_(world), total_(total), progress_(progress) {
    all_.reserve(static_cast<std::size_t>(total));
}

void BodyPlacer::beginObject(const Vector& position, const Vector& velocity, double smallRadius,
                             const std::string& prefix) {
    origin_ = position;
    velocity_ = velocity;
    prefix_ = prefix;
    objectNumber_ = 0;
    object_.clear();
    // Left alone once bodies exist, because their cells were computed with it; wider bodies of a
    // later object go to large_ instead.
    if (all_.empty())
        cellSize_ = 2.0 * smallRadius;
}

BodyPlacer::Cell BodyPlacer::cellOf(const Vector& p) const {
    return {cellIndex(p.x, cellSize_), cellIndex(p.y, cellSize_), cellIndex(p.z, cellSize_)};
}

bool BodyPlacer::touchesAny(const Vector& p, double radius) const {
    const auto touches = [&](const Body* other) {
        const double reach = radius + other->radius;
        return (p - other->position).magnitudeSquared() < reach * reach;
    };
    for (const Body* other : large_)
        if (touches(other))
            return true;
    // A body wider than a cell may reach past the neighbouring cells, so it is compared with all.
    if (2.0 * radius > cellSize_)
        for (const Body* other : all_)
            if (touches(other))
                return true;
    // Here both diameters are at most one cell, so the centres of overlapping bodies lie less than
    // a cell apart and their indices differ by at most 1 on each axis.
    const Cell c = cellOf(p);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
                const auto found = cells_.find({c.x + dx, c.y + dy, c.z + dz});
                if (found == cells_.end())
                    continue;
                for (const Body* other : found->second)
                    if (touches(other))
                        return true;
            }
    return false;
}

void BodyPlacer::insert(Body* body) {
    if (2.0 * body->radius > cellSize_)
        large_.push_back(body);
    else
        cells_[cellOf(body->position)].push_back(body);
}

bool BodyPlacer::place(const Vector& position, const Vector& velocity, double mass, double radius,
                       const float (&color)[3], const std::string& name) {
    const Vector at = origin_ + position;
    if (touchesAny(at, radius))
        return false;
    Body* body = world_.createBody();
    body->position = at;
    body->velocity = velocity_ + velocity;
    body->mass = mass;
    body->radius = radius;
    for (int i = 0; i < 3; ++i)
        body->color[i] = color[i];
    body->traceEnabled = false;
    body->showVectors = false;
    setNameField(body->name, name.empty() ? prefix_ + " " + std::to_string(++objectNumber_) : name);
    all_.push_back(body);
    object_.push_back(body);
    insert(body);
    ++placed_;
    // With a total of 2500 the callback runs at 1000, 2000 and 2500; once it has returned false it
    // is not called again.
    if (placed_ % kProgressEvery == 0 || placed_ == total_)
        going_ = going_ && (!progress_ || progress_(placed_, total_));
    return true;
}

void BodyPlacer::centreObject() {
    double mass = 0.0;
    Vector weightedPosition, weightedVelocity;
    for (const Body* body : object_) {
        mass += body->mass;
        weightedPosition += body->mass * body->position;
        weightedVelocity += body->mass * body->velocity;
    }
    if (mass <= 0.0)
        return;
    // Not Vector's division, which gives zero for a divisor below 1e-12.
    const Vector shift = origin_ - weightedPosition * (1.0 / mass);
    const Vector push = velocity_ - weightedVelocity * (1.0 / mass);
    // Masses 1 and 3 at x = 0 and 4 have their centre at 3, so an origin of 0 shifts both by -3.
    for (Body* body : object_) {
        body->position += shift;
        body->velocity += push;
    }
    // The cells still follow the old positions, and later placements search them.
    rebuild();
}

void BodyPlacer::rebuild() {
    cells_.clear();
    large_.clear();
    for (Body* body : all_)
        insert(body);
}

} // namespace gravitas
