/*
 * Prints a one-line step counter that overwrites itself by a carriage return, at most about four
 * times a second.
 */
#include "Progress.h"

#include <cstdio>
#include <unistd.h>

Progress::Progress(const char* program, std::uint64_t total, bool enabled)
    : program_(program), total_(total), enabled_(enabled && ::isatty(STDERR_FILENO) == 1),
      next_(std::chrono::steady_clock::now() + std::chrono::seconds(1)) {}

Progress::~Progress() {
    if (shown_)
        std::fputs("\r\033[K", stderr);
}

void Progress::update(std::uint64_t done) {
    // Only multiples of 16 get as far as reading the clock: 32 does, 33 returns here.
    if (!enabled_ || (done & 15) != 0)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_)
        return;
    next_ = now + std::chrono::milliseconds(250);
    std::fprintf(stderr, "\r%s: step %llu of %llu", program_, static_cast<unsigned long long>(done),
                 static_cast<unsigned long long>(total_));
    shown_ = true;
}
