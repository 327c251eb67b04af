#pragma once

#include <string_view>

namespace gravitas {
class Body;
}
namespace gravitas {
class View;
}
namespace gravitas {
class World;
}
struct SessionState;

// What the undo commands need from the application: the world, the views of the open windows by
// their id, the notices that keep menus and windows in step, and the whole session for Reset
// and New Simulation. The controller implements it; tests implement it with a world and views of
// their own.
class UndoHost {
public:
    virtual gravitas::World& world() = 0;
    // The view of the open window with this id; null when there is none.
    virtual gravitas::View* findView(int viewId) = 0;
    // The body's name as the body menu must learn it.
    virtual void worldRenameBody(gravitas::Body& body, std::string_view newName) = 0;
    // The world's speed, with the update timer restarted at it while running.
    virtual void setWorldSpeed(float milliseconds) = 0;
    // After bodies were taken out or put back: the body list follows the world's order.
    virtual void bodiesRearranged() = 0;
    // After a view changed from outside its window (its title follows the name).
    virtual void viewEdited(gravitas::View& view) = 0;
    // After any other change to the world.
    virtual void worldEdited() = 0;

    virtual SessionState captureSession() = 0;
    virtual void restoreSession(const SessionState& state) = 0;

protected:
    ~UndoHost() = default;
};
