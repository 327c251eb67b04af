/*
 * Sums the pairwise potential in two stages: the kernel fills one subtotal per body, then the
 * calling thread adds the subtotals and negates the result. Positions and masses are first copied
 * from the linked list into flat arrays that the kernel can load in lanes. The arrays are members
 * reused by the next run, so one object serves one run at a time.
 */
#include "PotentialPass.h"

#include "Body.h"
#include "WorkerPool.h"

#include <algorithm>
#include <atomic>

namespace gravitas {

namespace {
// Rows handed to a thread at a time; the rows shorten towards the end of the list.
constexpr int kRowsPerTask = 16;
} // namespace

std::optional<double> PotentialPass::run(const LinkedList& bodies, double gravitationalConstant,
                                         WorkerPool* pool, const std::atomic<bool>* cancel) {
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    x_.clear();
    y_.clear();
    z_.clear();
    m_.clear();
    for (const ListNode* node = bodies.getFirst(); node; node = node->next) {
        const Body& b = *bodyAt(node);
        x_.push_back(b.position.x);
        y_.push_back(b.position.y);
        z_.push_back(b.position.z);
        m_.push_back(b.mass);
    }
    const int n = static_cast<int>(m_.size());
    rows_.assign(n, 0.0);
    const BodyArrays arrays{x_.data(), y_.data(), z_.data(), m_.data()};
    if (pool && pool->threadCount() > 1 && n > kRowsPerTask) {
        std::atomic<int> next{0};
        pool->runOnAll([&](int) {
            for (;;) {
                if (cancelled())
                    return;
                // Relaxed order is enough because the counter only hands out disjoint ranges: with
                // n = 40 they begin at 0, 16 and 32, and a draw of 48 ends the thread.
                const int begin = next.fetch_add(kRowsPerTask, std::memory_order_relaxed);
                if (begin >= n)
                    return;
                kernels_->potentialRows(arrays, gravitationalConstant, n, begin,
                                        std::min(n, begin + kRowsPerTask), rows_.data());
            }
        });
    } else {
        for (int begin = 0; begin < n; begin += kRowsPerTask) {
            if (cancelled())
                return std::nullopt;
            kernels_->potentialRows(arrays, gravitationalConstant, n, begin,
                                    std::min(n, begin + kRowsPerTask), rows_.data());
        }
    }
    // A thread that saw the flag left rows at 0.0, so their sum would be incomplete.
    if (cancelled())
        return std::nullopt;
    double sum = 0.0;
    for (const double r : rows_)
        sum += r;
    return -sum;
}

} // namespace gravitas
