#pragma once

#include <cstdint>
#include <vector>

namespace gravitas {

// Which of a pool's threads sit out the shared gravity pass for a while. Each row of the pass
// waits for the row above, so a thread that runs far slower than the others (its processor shared
// with other work) holds up every row below each of its own, and the whole pass runs at its pace.
// Such a thread rests for some passes, then takes rows again and is measured anew.
class ThreadPaces {
public:
    // A thread this many times slower per pair than the median rests (a processor shared with
    // one other busy thread runs at about half speed), for this many passes; its pace counts
    // once it computed this many pairs in a pass (a few tiles).
    static constexpr double kSlow = 1.5;
    static constexpr long long kRestPasses = 32;
    static constexpr std::uint64_t kMeasuredPairs = 4096;

    // Starts a pass on `threads` threads.
    void beginPass(int threads);
    bool resting(int thread) const { return pass_ < paces_[thread].restUntil; }
    // Time (in any unit) a thread took for the pairs of its tiles; only that thread calls it
    // during a pass.
    void add(int thread, std::uint64_t time, std::uint64_t pairs) {
        paces_[thread].time += time;
        paces_[thread].pairs += pairs;
    }
    // After the pass: sends the threads far slower than most to rest.
    void endPass();

private:
    struct alignas(64) Pace {
        std::uint64_t time = 0;
        std::uint64_t pairs = 0;
        long long restUntil = 0; // the first pass it takes rows in again
    };
    std::vector<Pace> paces_;
    std::vector<double> rates_;
    long long pass_ = 0;
};

} // namespace gravitas
