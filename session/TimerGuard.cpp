/*
 * Turns a float interval into an int one, clamping before rounding so the result fits.
 */
#include "TimerGuard.h"

#include <algorithm>
#include <cmath>

int timerIntervalMs(float milliseconds) {
    constexpr double kDayMs = 24.0 * 60.0 * 60.0 * 1000.0;
    const double ms = milliseconds;
    if (!std::isfinite(ms) || ms < 0.0)
        return 0;
    return static_cast<int>(std::lround(std::min(ms, kDayMs)));
}
