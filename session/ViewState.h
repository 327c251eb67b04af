#pragma once

#include "Quaternion.h"
#include "Vector.h"

#include <string>

class Session;
namespace gravitas {
class View;
}

// Everything a view record holds, the trackball's rotation and size included, without the
// trackball's drag in progress.
struct ViewState {
    gravitas::Vector cameraPosition;
    gravitas::Vector cameraFocus;
    bool trackballEnabled = true;
    gravitas::Quaternion rotation;
    double trackballWidth = 0.0;
    double trackballHeight = 0.0;
    bool trackCenterOfMass = false;
    double autoDistance = 0.0;
    bool trackBody = false;
    int trackBodyId = 0;
    bool gridEnabled = true;
    double gridSpacing = 0.0;
    float gridColor[3] = {};
    bool showTraces = true;
    bool showVectors = true;
    bool showScaleBar = false;
    bool showLabels = false;
    bool showTime = false;
    bool showAxes = false;
    double vectorScale = 1.0;
    bool keepAllFramed = false;
    int selectedBodyId = 0;
    int viewIndex = -1;
    std::string name;

    static ViewState of(const gravitas::View& view);
    // Writes every field into the view.
    void applyTo(gravitas::View& view) const;
};

bool operator==(const ViewState& a, const ViewState& b);

// Writes into the view each field in which `from` and `to` differ, as `to` has it.
void applyChange(Session& session, gravitas::View& view, const ViewState& from,
                 const ViewState& to);
