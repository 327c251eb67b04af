#pragma once

#include <optional>

class Dialogs;

struct GLVersion {
    int major = 0;
    int minor = 0;
};

// The version of an OpenGL context made on an offscreen surface; none when no context can be
// made. Run before any GL widget exists.
std::optional<GLVersion> probeOpenGLVersion();

// The start-up check: OpenGL 1.3 or newer. Otherwise the "Unsupported OpenGL Version Detected"
// alert, and false.
bool checkOpenGLVersion(Dialogs& dialogs, std::optional<GLVersion> version);
