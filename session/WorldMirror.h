#pragma once

#include "Body.h"
#include "Vector.h"

#include <vector>

namespace gravitas {
class World;
}

// What a step changes in a world, copied out of the world a worker steps so that the
// application's own world can be brought up to date from it on the UI thread.
struct WorldSnapshot {
    struct BodyState {
        int bodyId;
        gravitas::BodyMotion motion;
    };
    struct TracePoint {
        double x, y, z;
        float color[3];
    };
    double elapsedTime = 0.0;
    // The total energy and momentum, when they were asked for.
    bool hasTotals = false;
    double energy = 0.0;
    gravitas::Vector momentum;
    std::vector<BodyState> bodies;
    std::vector<TracePoint> tracePoints;
};

// Makes `to` a copy of `from`: every setting and counter (the thread shortfall handler too, which
// then runs on the thread that steps `to`), every body (its acceleration too) and
// the trace history. The bodies it destroys and makes announce themselves to the calling thread's
// body listener, so a caller copying for a worker runs it with none installed.
void copyWorld(const gravitas::World& from, gravitas::World& to);

void takeSnapshot(const gravitas::World& world, WorldSnapshot& snapshot);

// Brings the world up to date from a snapshot of a copy of it that was stepped since. A step only
// changes bodies and removes those merged away, in list order: each body takes its state from the
// snapshot's body of the same id in turn, and the bodies it skips are deleted (each announcing its
// end as usual). Trace points are overwritten in place.
void applySnapshot(const WorldSnapshot& snapshot, gravitas::World& world);
