#include "PotentialPass.h"

#include "Body.h"
#include "WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace gravitas {

namespace {
// Rows handed to a thread at a time; the rows shorten towards the end of the list.
constexpr int kRowsPerTask = 16;
// Pairs closer than this exert no force and hold no potential energy.
constexpr double kCoincident = 1e-12;
} // namespace

std::optional<double> PotentialPass::run(const LinkedList& bodies, double gravitationalConstant,
                                         WorkerPool* pool, const std::atomic<bool>* cancel) {
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    g_ = gravitationalConstant;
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
    if (pool && pool->threadCount() > 1 && n > kRowsPerTask) {
        std::atomic<int> next{0};
        pool->runOnAll([&](int) {
            for (;;) {
                if (cancelled())
                    return;
                const int begin = next.fetch_add(kRowsPerTask, std::memory_order_relaxed);
                if (begin >= n)
                    return;
                const int end = std::min(n, begin + kRowsPerTask);
                for (int i = begin; i < end; ++i)
                    rows_[i] = row(i);
            }
        });
    } else {
        for (int i = 0; i < n; ++i) {
            if (cancelled())
                return std::nullopt;
            rows_[i] = row(i);
        }
    }
    if (cancelled())
        return std::nullopt;
    double sum = 0.0;
    for (const double r : rows_)
        sum += r;
    return -sum;
}

// The arithmetic of the energy's pair term: ((G m_i) m_j) / |r_i - r_j|.
double PotentialPass::row(int i) const {
    const int n = static_cast<int>(m_.size());
    const double gmi = g_ * m_[i];
    double sum = 0.0;
    for (int j = i + 1; j < n; ++j) {
        const double dx = x_[i] - x_[j];
        const double dy = y_[i] - y_[j];
        const double dz = z_[i] - z_[j];
        const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance <= kCoincident)
            continue;
        sum += (gmi * m_[j]) / distance;
    }
    return sum;
}

} // namespace gravitas
