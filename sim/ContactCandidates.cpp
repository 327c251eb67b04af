#include "ContactCandidates.h"

#include "Body.h"

#include <algorithm>
#include <cmath>

namespace gravitas {

namespace {

// The contact tests round: the overlap test's distance by a few units in the last place (and to
// zero below about 1e-154), the swept test's closest approach and contact time by about the
// square root of the precision times the distance between the bodies. The margin covers both
// many times over, the distance being bounded by the bodies' coordinates.
constexpr double kRelativeMargin = 1e-6;
constexpr double kAbsoluteMargin = 1e-150;

// Up to this many bodies every pair is a candidate: boxes and sorting would cost more than the
// tests they save (measured at 3 and 10 bodies).
constexpr int kEveryPairUpTo = 4;

bool overlap(const double aMin[3], const double aMax[3], const double bMin[3], const double bMax[3],
             int axis) {
    return aMin[axis] <= bMax[axis] && bMin[axis] <= aMax[axis];
}

} // namespace

const std::vector<std::pair<int, int>>& ContactCandidates::find(const std::vector<Body*>& bodies) {
    const int n = static_cast<int>(bodies.size());
    pairs_.clear();
    if (n <= kEveryPairUpTo) {
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                pairs_.emplace_back(i, j);
        return pairs_;
    }
    boxes_.resize(n);
    isUnbounded_.assign(n, 0);
    byMinX_.clear();
    unbounded_.clear();

    for (int k = 0; k < n; ++k) {
        const Body& b = *bodies[k];
        const double from[3] = {b.lastPosition.x, b.lastPosition.y, b.lastPosition.z};
        const double to[3] = {b.position.x, b.position.y, b.position.z};
        // NaN would pass through min and max unseen, so every input is checked first.
        bool finite = std::isfinite(b.radius);
        double scale = 0.0;
        for (int a = 0; a < 3; ++a) {
            finite = finite && std::isfinite(from[a]) && std::isfinite(to[a]);
            scale = std::max({scale, std::abs(from[a]), std::abs(to[a])});
        }
        const double grow = std::abs(b.radius) * (1.0 + kRelativeMargin) + scale * kRelativeMargin +
                            kAbsoluteMargin;
        Box& box = boxes_[k];
        finite = finite && std::isfinite(grow);
        for (int a = 0; a < 3; ++a) {
            box.min[a] = std::min(from[a], to[a]) - grow;
            box.max[a] = std::max(from[a], to[a]) + grow;
            finite = finite && std::isfinite(box.min[a]) && std::isfinite(box.max[a]);
        }
        if (finite) {
            byMinX_.push_back(k);
        } else {
            unbounded_.push_back(k);
            isUnbounded_[k] = 1;
        }
    }

    // Sort and sweep along x, then check y and z.
    std::sort(byMinX_.begin(), byMinX_.end(),
              [&](int a, int b) { return boxes_[a].min[0] < boxes_[b].min[0]; });
    for (std::size_t s = 0; s < byMinX_.size(); ++s) {
        const Box& a = boxes_[byMinX_[s]];
        for (std::size_t t = s + 1; t < byMinX_.size(); ++t) {
            const Box& b = boxes_[byMinX_[t]];
            if (b.min[0] > a.max[0])
                break;
            if (overlap(a.min, a.max, b.min, b.max, 1) && overlap(a.min, a.max, b.min, b.max, 2))
                pairs_.emplace_back(std::minmax(byMinX_[s], byMinX_[t]));
        }
    }
    for (int u : unbounded_)
        for (int k = 0; k < n; ++k)
            if (k != u && (!isUnbounded_[k] || k > u))
                pairs_.emplace_back(std::minmax(u, k));

    std::sort(pairs_.begin(), pairs_.end());
    return pairs_;
}

} // namespace gravitas
