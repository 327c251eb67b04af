#pragma once

#include "BodyState.h"
#include "Dictionary.h"
#include "DocumentSwitches.h"
#include "ViewState.h"
#include "WorldSettings.h"

#include <QRect>

#include <cstddef>
#include <memory>
#include <vector>

class Session;
namespace gravitas {
class LinkedList;
class World;
} // namespace gravitas

// What the steps on the undo stacks know the live state by: the views' ids and the counters.
struct Identities {
    std::vector<int> viewIds;
    int nextBodyId = 0;
    int nextViewId = 0;
    bool operator==(const Identities&) const = default;
};

// One view window: its id, its view and where it stood in the main window.
struct WindowState {
    int viewId = 0;
    ViewState view;
    QRect geometry;
};

// The whole session that Reset and New Simulation replace: the world (the text output log
// aside), the view windows in creation order, the design with the ids its steps know, the design
// mode and which undo stack holds the design's history, and the per-document switches. The trace
// history is moved in, never copied (see Session::takeTraceHistory).
struct SessionState {
    WorldSettings settings;
    double elapsedTime = 0.0;
    int nextBodyId = 0;
    int nextViewId = 0;
    std::vector<BodyState> bodies;
    std::vector<WindowState> windows;
    int mainViewId = 0;
    gravitas::Dictionary design;
    Identities designIdentities;
    bool editing = false;
    int designStack = 0;
    DocumentSwitches switches;
    // Null when none was moved in.
    std::unique_ptr<gravitas::LinkedList> traces;

    // Memory the state holds, for the undo stack's size check.
    std::size_t bytes() const;
};

// The memory a trace history holds.
std::size_t traceHistoryBytes(const gravitas::LinkedList& traces);

// The world's part of a session.
void captureWorld(const gravitas::World& world, SessionState& state);
// Into a world that holds no bodies: the settings, the time, the bodies in order, the counters.
void restoreWorld(const SessionState& state, Session& session, gravitas::World& world);

// Roughly the memory a dictionary holds.
std::size_t approximateBytes(const gravitas::Dictionary& dictionary);
