#pragma once

#include <chrono>
#include <cstdint>

// Shows "PROGRAM: step i of N" on standard error, a terminal, once a run has taken longer than a
// second, and clears the line at the end.
class Progress {
public:
    // Shows nothing unless `enabled` and standard error is a terminal.
    Progress(const char* program, std::uint64_t total, bool enabled = true);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void update(std::uint64_t done);

private:
    const char* program_;
    std::uint64_t total_;
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point next_;
};
