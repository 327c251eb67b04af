#pragma once

#include "NameField.h"
#include "Trackball.h"
#include "Vector.h"

namespace gravitas {

// Everything one view window knows about how it looks at the world.
class View : public ListStorable {
public:
    int viewIndex = -1;
    Vector cameraPosition{0.0, 0.0, 400.0};
    Vector cameraFocus;
    bool trackballEnabled = true;
    Trackball* trackball;
    bool trackCenterOfMass = false;
    double autoDistance = 200.0;
    bool trackBody = false;
    int trackBodyId = 0;
    bool gridEnabled = true;
    double gridSpacing = 100.0;
    float gridColor[3] = {0.1f, 0.1f, 0.1f};
    bool showTraces = true;
    bool showVectors = true;
    // Overlays drawn over the scene, all off by default.
    bool showScaleBar = false;
    bool showLabels = false;
    bool showTime = false;
    bool showAxes = false;
    // Velocity arrows are drawn velocity x vectorScale long, acceleration arrows acceleration x
    // vectorScale^2: the scale is a time, and the arrows are what each would move a body in it.
    double vectorScale = 1.0;
    // The camera frames every body on each frame, looking in the direction it looks in.
    bool keepAllFramed = false;
    int selectedBodyId = 0;
    char name[kNameFieldSize];

    // Named "View <number>".
    explicit View(int number);
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    ~View() override;
};

} // namespace gravitas
