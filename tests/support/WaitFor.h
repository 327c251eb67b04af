#pragma once

#include <QElapsedTimer>
#include <QTest>

#include <functional>

// Long enough for a loaded machine: a condition that holds is met long before, and only a test
// that fails waits this long.
inline constexpr int kGenerousTimeoutMs = 30'000;

// Runs the event loop until the condition holds; false when it still does not after the timeout.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = kGenerousTimeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}
