#pragma once

class World;

// Keyboard pan planes, as the application's pan-plane menu items set them.
enum PanType : int { PanXY = -5, PanXZ = -4, PanYZ = -3 };

// What a viewport needs from the application around it. The application's controller implements
// it; tests implement it with a world of their own.
class ViewportHost {
public:
    virtual World& world() = 0;
    virtual bool running() const = 0;
    virtual int panType() const = 0;

protected:
    ~ViewportHost() = default;
};
