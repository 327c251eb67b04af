#pragma once

// True while a modal dialog or a pop-up (an open menu) is up. Qt's timers keep firing then, so
// every timer action of the application returns at once while this holds.
bool timersPaused();

// A timer interval in whole milliseconds for the world's milliseconds per update: a value that
// is not finite, or is negative, is 0; one above a day is a day.
int timerIntervalMs(float milliseconds);
