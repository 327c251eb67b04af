#pragma once

#include "Simulation.h"

#include <pybind11/pybind11.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace gravitas {

// A simulation as Python holds it: one thread at a time inside it. A call from another thread
// waits for the one in progress (a long step, say) to end.
struct GuardedSimulation {
    std::unique_ptr<Simulation> simulation;
    std::mutex mutex;
    std::atomic<std::thread::id> holder{};
};

// Holds a simulation's lock for the scope. It waits with the GIL released, so that the holder,
// which takes the GIL now and then while it steps, never waits for a waiter. A thread that
// already holds the lock (a signal handler run between two steps of its own) is refused instead
// of waiting for itself.
class SimulationLock {
public:
    explicit SimulationLock(GuardedSimulation& guarded) : guarded_(guarded) {
        if (guarded.holder.load() == std::this_thread::get_id())
            throw std::runtime_error("the simulation is in use by this thread (a step it is "
                                     "taking); call it again after the step");
        if (!guarded.mutex.try_lock()) {
            const pybind11::gil_scoped_release released;
            guarded.mutex.lock();
        }
        guarded.holder.store(std::this_thread::get_id());
    }
    ~SimulationLock() {
        guarded_.holder.store(std::thread::id());
        guarded_.mutex.unlock();
    }
    SimulationLock(const SimulationLock&) = delete;
    SimulationLock& operator=(const SimulationLock&) = delete;

    Simulation& operator*() const { return *guarded_.simulation; }
    Simulation* operator->() const { return guarded_.simulation.get(); }

private:
    GuardedSimulation& guarded_;
};

} // namespace gravitas
