#pragma once

// A timer interval in whole milliseconds for the world's milliseconds per update: a value that
// is not finite, or is negative, is 0; one above a day is a day.
int timerIntervalMs(float milliseconds);
