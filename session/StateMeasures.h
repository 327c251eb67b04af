#pragma once

#include "Vector.h"
#include "World.h"
#include "WorldMeasure.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The O(N^2) quantities of one state of a world, computed once and shared by all that show them:
// every body's acceleration, and the world's measure (its energy in parts and its momentum, as
// the graphs and the run monitor take it). A small world is measured at once on the calling
// thread; a larger one on a thread of its own from a copy of its bodies, so that the calling
// thread never waits: find() has nothing for that state until ready() says so. A request for
// another state abandons the passes in progress (they look at a cancel flag at least every 50 ms
// of work), and so do cancel() and the destructor.
class StateMeasures : public QObject {
    Q_OBJECT
public:
    struct Result {
        std::uint64_t state = 0;
        // In the world's list order, each with the id of its body.
        std::vector<int> ids;
        std::vector<gravitas::Vector> accelerations;
        gravitas::WorldMeasure measure;
        // World::getMomentum's: components below 1e-12 read as 0.
        gravitas::Vector momentum;
    };
    // Worlds of this many bodies and more are measured off the calling thread: below, both
    // passes take a few milliseconds.
    static constexpr int kOffThreadBodies = 2000;

    explicit StateMeasures(QObject* parent = nullptr);
    ~StateMeasures() override;

    // Measures the world as it is, which the caller names `state` (a count that moves with every
    // change); nothing when that state is measured or being measured.
    void request(const gravitas::World& world, std::uint64_t state);
    // The result for that state, or null.
    const Result* find(std::uint64_t state) const;
    // The world moved on to `to` without changing what was measured for `from` (its
    // accelerations were written into it).
    void rename(std::uint64_t from, std::uint64_t to);
    // Abandons the passes in progress; a later request starts afresh.
    void cancel();

signals:
    // Through the calling thread's event loop: the result for that state is there (a small
    // world's is there from request() on).
    void ready(std::uint64_t state);

private:
    struct BodyCopy {
        int id;
        gravitas::Vector position, velocity;
        double mass;
        bool alive;
    };
    struct Job {
        std::uint64_t state = 0;
        double elapsedTime = 0.0;
        double gravitationalConstant = 0.0;
        gravitas::GravityMethod gravityMethod = gravitas::GravityMethod::Exact;
        double openingAngle = 0.0;
        double softening = 0.0;
        int threadCount = 1;
        int parallelMinBodies = 0;
        std::vector<BodyCopy> bodies;
    };
    static Job copyOf(const gravitas::World& world, std::uint64_t state);
    // Measures the job in `into` (whose bodies are made to match it); none when abandoned.
    static std::shared_ptr<Result> measure(const Job& job, gravitas::World& into);
    void work();

    std::shared_ptr<const Result> latest_;
    // The state asked for last, measured or not.
    std::optional<std::uint64_t> asked_;
    // The small worlds' world, on the calling thread, and the worker's.
    std::unique_ptr<gravitas::World> inline_;
    std::unique_ptr<gravitas::World> offThread_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_.
    std::optional<Job> pending_;
    bool quit_ = false;
    std::atomic<bool> cancel_{false};
};
