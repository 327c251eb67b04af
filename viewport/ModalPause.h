#pragma once

// True while a modal dialog or a pop-up (an open menu) is up. Qt's timers keep firing then, so
// every timer action of the application returns at once while this holds.
bool timersPaused();
