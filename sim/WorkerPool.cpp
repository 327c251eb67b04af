/*
 * Hands one job at a time to sleeping threads and waits for them. Under the mutex, runOnAll
 * publishes the job, the number of workers still to finish and a new generation; each worker runs
 * the job once per generation, and the last one wakes the caller.
 */
#include "WorkerPool.h"

#include <algorithm>
#include <sched.h>

namespace gravitas {

WorkerPool::WorkerPool(int threadCount) {
    // Index 0 belongs to the caller, so a count of 1 starts no thread.
    for (int i = 1; i < threadCount; ++i)
        workers_.emplace_back([this, i] { work(i); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

void WorkerPool::runOnAll(const std::function<void(int)>& job) {
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        running_ = static_cast<int>(workers_.size());
        ++generation_;
    }
    started_.notify_all();
    job(0);
    std::unique_lock lock(mutex_);
    // Workers use the caller's function object through a pointer, so it must outlive their last
    // call.
    finished_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
}

void WorkerPool::runOnRanges(int count, const std::function<void(int, int)>& job) {
    const long long threads = threadCount();
    runOnAll([&](int t) {
        const int begin = static_cast<int>(count * t / threads);
        const int end = static_cast<int>(count * (t + 1) / threads);
        // Ten items on 4 threads split as 0-2, 2-5, 5-7, 7-10. Two items leave threads 0 and 2
        // with empty ranges, which are skipped.
        if (begin < end)
            job(begin, end);
    });
}

void WorkerPool::work(int index) {
    unsigned seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        started_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_)
            return;
        seen = generation_;
        const std::function<void(int)>& job = *job_;
        // Released during the job so that the workers can run side by side.
        lock.unlock();
        job(index);
        lock.lock();
        if (--running_ == 0)
            finished_.notify_one();
    }
}

int defaultThreadCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int processors = 1;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        processors = CPU_COUNT(&set);
    // With 8 permitted processors this gives 7; if the query fails it gives 1.
    return std::max(1, processors - 1);
}

} // namespace gravitas
