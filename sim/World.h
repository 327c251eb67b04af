#pragma once

#include "Body.h"
#include "CollisionLog.h"
#include "ContactCandidates.h"
#include "GravityPass.h"
#include "LinkedList.h"
#include "NameField.h"
#include "ParallelChoice.h"
#include "PotentialPass.h"
#include "TreeGravity.h"
#include "UnitSystem.h"
#include "Vector.h"
#include "WorldMeasure.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace gravitas {

// The first body id and view id of a world; default names number bodies and views from 1 there.
inline constexpr int kFirstId = 100;

class WorkerPool;

// How the gravity pass sums the attraction: over every pair, exactly as the reference does, or
// over an octree (TreeGravity) with an opening angle and a Plummer softening.
enum class GravityMethod { Exact, Tree };
inline constexpr double kDefaultOpeningAngle = 0.5;
// With the tree, the potential energy of fewer bodies than this is summed over every pair (with
// the softening); from there on over the tree, with its error estimated on a sample.
inline constexpr int kTreePotentialFrom = 10000;

// The simulated universe: bodies, trace history, settings and identifier counters.
class World {
public:
    double elapsedTime;
    LinkedList* bodies;
    LinkedList* tracePoints;
    int traceHistoryPoints;
    double timeStep;
    double gravitationalConstant;
    double restitution;
    bool adaptiveTimeStepping;
    bool mergeOnCollision;
    int nextBodyId;
    int nextViewId;
    char name[kNameFieldSize];
    float msPerUpdate;
    // The units the numbers are written in; they name the numbers and change none.
    UnitSystem units;
    // With fewer bodies than this the gravity pass stays on the calling thread; the environment
    // variable GRAVITAS_PARALLEL_MIN_BODIES overrides it (0 always shares the pass out).
    int parallelMinBodies;
    GravityMethod gravityMethod;
    // The tree's opening angle and softening length; the exact pass uses neither.
    double openingAngle;
    double softening;

    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Destroys every body and trace point and returns every field to its initial value.
    void reset();

    // Numbers the new body nextBodyId; needs bodyIdsLeft() > 0.
    Body* createBody();
    // How many more bodies createBody can number: ids stay below INT_MAX, so that nextBodyId,
    // one above the last, still fits (a document may hold ids up to INT_MAX - 1).
    int bodyIdsLeft() const;
    Body* findBody(int id);
    const Body* findBody(int id) const;
    Body* findBodyNamed(const char* bodyName);
    const Body* findBodyNamed(const char* bodyName) const;
    void deleteBody(int id);
    // Takes a body back under the id it had: in front of the body `beforeId` when that one
    // exists, else at the end. nextBodyId stays above every id handed out.
    void insertBody(Body* body, int beforeId);
    void removeMergedBodies();

    int getNextViewId() { return nextViewId++; }

    // The threads that share the gravity pass, the calling one included; at least 1. Starts at
    // defaultThreadCount(); the worker threads are started when a pass first needs them.
    void setThreadCount(int count);
    int threadCount() const { return threadCount_; }
    // Called when the worker threads are started, on the thread that needed them, if fewer
    // could be started than threadCount() (the system has none to give); the passes are then
    // shared among `started` threads, the calling one included, with the same results.
    using ThreadShortfallHandler = std::function<void(int started, int asked)>;
    void setThreadShortfallHandler(ThreadShortfallHandler handler) {
        threadShortfall_ = std::move(handler);
    }
    const ThreadShortfallHandler& threadShortfallHandler() const { return threadShortfall_; }

    // One step (adaptive only with the exact pass: the energy test cannot tell the tree's force
    // error from a step too long); false when it was abandoned (see setCancelFlag), and the world
    // is then as it was before it.
    bool step();
    // While a flag is installed, a step looks at it before each gravity pass and while the pass
    // takes its rows or tiles (at least every 50 ms of work); once it is set the step stops
    // there and every body, the trace history and the elapsed time return to their state before
    // that step. The acceleration and energy passes look at it too. Null (the default) removes
    // it. The tree's passes look at it before each group's walk.
    void setCancelFlag(const std::atomic<bool>* flag) {
        cancel_ = flag;
        tree_.setCancelFlag(flag);
    }
    // One fixed step of timeStep; true when it ended in a collision.
    bool integrate();
    // One adaptive step starting with n substeps; returns the interval the accepted step covered.
    double adaptiveStep(int n);
    bool collide();
    void clearGravity();
    void computeGravity();

    // With the tree, NaN when the cancel flag ended its pass.
    double getEnergy() const;
    Vector getMomentum() const;
    Vector getCenterOfMass() const;
    Vector getMinCorner() const;
    Vector getMaxCorner() const;
    // False when abandoned (see setCancelFlag): the accelerations are then as they were.
    bool computeAccelerations();
    void recordTraces();
    // Energy in its parts, momentum, angular momentum and their scales; the potential energy's
    // pairs are shared among the threads as the gravity pass's are, with the same bits for every
    // thread count. Call it between steps, on the thread that steps. None only when the cancel
    // flag was set during it. With the tree, the potential energy is softened and, from
    // kTreePotentialFrom bodies on, the tree's, and the measure holds the tree's estimated errors.
    std::optional<WorldMeasure> measure();

    // With a log, every step adds the collisions of its accepted result to it (those of the
    // adaptive step's reference substeps and discarded attempts are dropped); null records
    // nothing, and an abandoned step adds nothing. The log must outlive its use here.
    void setCollisionLog(CollisionLog* log) { collisionLog_ = log; }
    const CollisionLog* collisionLog() const { return collisionLog_; }

    // recordTraces in two halves: the points of this moment, then the history cut to its length.
    void appendTracePoints();
    void trimTraceHistory();

private:
    void setInitialValues();
    // The state a step changes, saved for the adaptive step's attempts.
    struct SavedBody {
        ListNode* node;
        BodyMotion motion;
    };
    void saveBodies(std::vector<SavedBody>& saved) const;
    void restoreBodies(const std::vector<SavedBody>& saved);
    // Puts back the state saved before a step that was abandoned.
    void undoAbandonedStep(ListNode* lastTracePoint, double entryTimeStep);
    // The stage loops of a fixed step: update(body) for each body of stepBodies_. With the exact
    // pass they stay on the calling thread: a job for the pool costs more to start (its sleeping
    // workers must be woken) than such a loop takes, even at 20,000 bodies, whose pass takes
    // far longer; the tree's pass is fast enough at that size for the loops to matter.
    void gatherStepBodies();
    template <class Update> void forEachStepBody(const Update& update);
    static bool contact(const Body& i, const Body& j);
    void resolveContact(Body& i, Body& j);
    CollisionEvent& noteContact(const Body& i, const Body& j);
    // The pool when the pairs of this many bodies are worth sharing out, else null.
    WorkerPool* poolFor(int bodyCount);
    // The potential energy with the tree's softening: see kTreePotentialFrom. None when the
    // cancel flag ended it.
    std::optional<double> treePotential(WorkerPool* pool) const;

    // From this many bodies the tree's steps share their stage loops and broad phase out.
    static constexpr int kSharedLoopsFrom = 20000;

    GravityPass gravity_;
    PotentialPass potential_;
    // Scratch of the tree's passes; getEnergy() sums over it too.
    mutable TreeGravity tree_;
    CollisionLog* collisionLog_ = nullptr;
    // The contacts of the step under way; off while the adaptive step takes its reference
    // substeps.
    std::vector<CollisionEvent> stepContacts_;
    bool recordingContacts_ = true;
    ContactCandidates contactCandidates_;
    std::vector<Body*> collisionBodies_;
    std::vector<Body*> stepBodies_;
    std::vector<SavedBody> savedBodies_;
    const std::atomic<bool>* cancel_ = nullptr;
    // The bodies before the step in progress, kept only while a cancel flag is installed.
    std::vector<SavedBody> stepStart_;
    // While an adaptive step runs, merged bodies are unlinked and kept here, since a retry
    // starts from the saved bodies again.
    bool keepingMergedBodies_ = false;
    std::vector<ListNode*> mergedBodies_;
    int threadCount_;
    std::unique_ptr<WorkerPool> pool_;
    ThreadShortfallHandler threadShortfall_;
    ParallelChoice parallelChoice_;
};

} // namespace gravitas
