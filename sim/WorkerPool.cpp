/*
 * Shares a job between the calling thread and workers that sleep between jobs. Writing job_ and
 * running_ and then raising generation_ publishes a job and wakes the workers; each lowers
 * running_ when done, and the caller returns at zero. There is one job slot, so calls to runOnAll
 * must not overlap.
 */
#include "WorkerPool.h"

#include <algorithm>
#include <sched.h>
#include <system_error>

namespace gravitas {

WorkerPool::WorkerPool(int threadCount) {
    workers_.reserve(static_cast<std::size_t>(std::max(0, threadCount - 1)));
    for (int i = 1; i < threadCount; ++i) {
        try {
            workers_.emplace_back([this, i] { work(i); });
        } catch (const std::system_error&) {
            // Out of threads (a process or user limit, or memory for the stacks): the jobs are
            // shared among fewer, with the same results.
            break;
        }
    }
}

WorkerPool::~WorkerPool() {
    // Set before the increment, which publishes this plain bool to the workers.
    stopping_ = true;
    generation_.fetch_add(1, std::memory_order_seq_cst);
    generation_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

void WorkerPool::runOnAll(const std::function<void(int)>& job) {
    job_ = &job;
    running_.store(static_cast<int>(workers_.size()), std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_seq_cst);
    generation_.notify_all();
    job(0);
    for (int left = running_.load(std::memory_order_acquire); left != 0;
         left = running_.load(std::memory_order_acquire))
        running_.wait(left, std::memory_order_acquire);
    job_ = nullptr;
}

void WorkerPool::work(int index) {
    // Matches generation_'s initial value, so a job started before this thread first waits is
    // still noticed.
    unsigned seen = 0;
    for (;;) {
        generation_.wait(seen, std::memory_order_acquire);
        seen = generation_.load(std::memory_order_acquire);
        if (stopping_)
            return;
        (*job_)(index);
        // Whoever reads 1 is the last worker out.
        if (running_.fetch_sub(1, std::memory_order_seq_cst) == 1)
            running_.notify_one();
    }
}

int defaultThreadCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int processors = 1;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        processors = CPU_COUNT(&set);
    return std::max(1, processors - 1);
}

} // namespace gravitas
