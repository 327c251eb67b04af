#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace gravitas {

// The most threads a pass may be shared among, the calling one included: what the preferences
// and the tools' --threads accept.
inline constexpr int kMaxThreads = 256;

// Threads created once that run one job at a time together with the calling thread. Idle
// workers sleep in the kernel (futex waits on the job counter); nothing spins. A new job wakes
// them all at once, without a lock that each would take in turn.
class WorkerPool {
public:
    // threadCount counts the caller: threadCount - 1 workers are asked for. When the system
    // cannot create one, the pool stays with those it has; threadCount() says how many.
    explicit WorkerPool(int threadCount);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    // The threads started, the caller included.
    int threadCount() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls job(t) for every t in [0, threadCount()), t = 0 on the caller, and returns when
    // every call has returned.
    void runOnAll(const std::function<void(int)>& job);

private:
    void work(int index);

    std::vector<std::thread> workers_;
    const std::function<void(int)>* job_ = nullptr;
    // Counts the jobs started; a worker runs job_ when it changes. Both counters change with
    // sequentially consistent operations before each notify: notify skips the wake-up when it
    // reads no registered waiter, which only that order makes safe.
    std::atomic<unsigned> generation_{0};
    // Workers still in the current job.
    std::atomic<int> running_{0};
    bool stopping_ = false;
};

// The processors this process may run on, less one for the rest of the machine; at least 1.
int defaultThreadCount();

} // namespace gravitas
