#pragma once

#include <cstdint>

namespace gravitas {
class World;
}

// Keyboard pan planes, as the application's pan-plane menu items set them.
enum PanType : int { PanXY = -5, PanXZ = -4, PanYZ = -3 };

// What a viewport needs from the application around it. The application's controller implements
// it; tests implement it with a world of their own.
class ViewportHost {
public:
    virtual gravitas::World& world() = 0;
    virtual bool running() const = 0;
    virtual int panType() const = 0;
    // Deletes the body (the application keeps the deletion for undo).
    virtual void deleteBody(int bodyId);

    // Counts the changes every viewport must show: the world's (a step, an edit, a load, a
    // command) and those of a view made from outside its viewport (a palette edit, a selection
    // from the menu). A viewport draws again on its timer only when this or its own input moved.
    std::uint64_t changeCount() const { return changes_; }
    void noteChange() { ++changes_; }

protected:
    ~ViewportHost() = default;

private:
    std::uint64_t changes_ = 0;
};
