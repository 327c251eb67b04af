/*
 * Keeps an update interval at zero, NaN or at least 0.01f.
 */
#include "WorldSpeed.h"

namespace gravitas {

float clampWorldSpeed(float milliseconds) {
    const double s = milliseconds;
    if (s > 0.01 || s != s || s == 0.0)
        return milliseconds;
    return 0.01f;
}

} // namespace gravitas
