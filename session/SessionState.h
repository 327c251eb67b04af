#pragma once

#include "BodyState.h"
#include "Dictionary.h"
#include "ViewState.h"
#include "WorldSettings.h"

#include <QRect>

#include <cstddef>
#include <vector>

namespace gravitas {
class World;
}

// One view window: its id, its view and where it stood in the main window.
struct WindowState {
    int viewId = 0;
    ViewState view;
    QRect geometry;
};

// The whole session that Reset and New Simulation replace: the world (its trace history and the
// text output log aside), the view windows in creation order, the design and the design mode.
struct SessionState {
    WorldSettings settings;
    double elapsedTime = 0.0;
    int nextBodyId = 0;
    int nextViewId = 0;
    std::vector<BodyState> bodies;
    std::vector<WindowState> windows;
    int mainViewId = 0;
    gravitas::Dictionary design;
    bool editing = false;

    // Memory the state holds, for the undo stack's size check.
    std::size_t bytes() const;
};

// The world's part of a session.
void captureWorld(const gravitas::World& world, SessionState& state);
// Into a world that holds no bodies: the settings, the time, the bodies in order, the counters.
void restoreWorld(const SessionState& state, Session& session, gravitas::World& world);

// Roughly the memory a dictionary holds.
std::size_t approximateBytes(const gravitas::Dictionary& dictionary);
