#pragma once

#include <optional>
#include <string>

// Whether the desktop program can reach a graphical display, checked before the application
// object is made: without one Qt aborts with advice that sends the user the wrong way. `argv` is
// searched for Qt's -platform and -display options, which take precedence over QT_QPA_PLATFORM
// and DISPLAY. Returns why there is no display ("DISPLAY is not set"), or nothing when a display
// is there or the chosen platform needs none (offscreen, vnc, eglfs and the like).
std::optional<std::string> missingDisplayReason(int argc, char** argv);
