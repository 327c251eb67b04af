#pragma once

namespace gravitas {

// Whether to share the next gravity pass out, from the measured speed of both ways. On a busy
// machine the workers may get so little time that one thread is faster; the results are the same
// either way. The way not taken is tried again every so often, as the load changes: the slower
// it measured, the less often, so that trying it costs at most about a sixty-fourth of the time.
class ParallelChoice {
public:
    bool next();
    // Whether both ways have been measured and the serial one was the faster.
    bool serialFaster() const {
        return serialTime_ > 0.0 && parallelTime_ > 0.0 && serialTime_ < parallelTime_;
    }
    // The last pass's duration in seconds for n bodies.
    void record(bool parallel, double seconds, int bodies);

private:
    double serialTime_ = 0.0; // seconds per pair, 0 until measured
    double parallelTime_ = 0.0;
    unsigned passesSinceTry_ = 0;
    bool trying_ = false;
};

} // namespace gravitas
