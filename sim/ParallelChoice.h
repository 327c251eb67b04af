#pragma once

namespace gravitas {

// Whether to share the next gravity pass out, from the measured speed of both ways. On a busy
// machine the workers may get so little time that one thread is faster; the results are the same
// either way. The way not taken is tried again every so often, as the load changes.
class ParallelChoice {
public:
    bool next();
    // The last pass's duration in seconds for n bodies.
    void record(bool parallel, double seconds, int bodies);

private:
    double serialTime_ = 0.0; // seconds per pair, 0 until measured
    double parallelTime_ = 0.0;
    unsigned passes_ = 0;
};

} // namespace gravitas
