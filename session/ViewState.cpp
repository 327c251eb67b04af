/*
 * Copies a view's settings into a plain value, compares two such values, and writes them back.
 * There are two ways back: applyTo overwrites the view with one state, while applyChange takes a
 * before and an after state and touches only what differs between them. The second leaves alone
 * what was changed in the view by other means, and calling it with the two states exchanged
 * reverses the edit.
 */
#include "ViewState.h"

#include "NameField.h"
#include "SameBits.h"
#include "Session.h"
#include "View.h"

#include <cstring>

using namespace gravitas;

// The view must have a trackball, since rotation and size are read through its pointer. The name
// becomes a string of the state's own, so the state stays valid after the view changes or goes.
ViewState ViewState::of(const View& view) {
    ViewState state;
    state.cameraPosition = view.cameraPosition;
    state.cameraFocus = view.cameraFocus;
    state.trackballEnabled = view.trackballEnabled;
    state.rotation = view.trackball->rotation;
    state.trackballWidth = view.trackball->width;
    state.trackballHeight = view.trackball->height;
    state.trackCenterOfMass = view.trackCenterOfMass;
    state.autoDistance = view.autoDistance;
    state.trackBody = view.trackBody;
    state.trackBodyId = view.trackBodyId;
    state.gridEnabled = view.gridEnabled;
    state.gridSpacing = view.gridSpacing;
    std::memcpy(state.gridColor, view.gridColor, sizeof state.gridColor);
    state.showTraces = view.showTraces;
    state.showVectors = view.showVectors;
    state.showScaleBar = view.showScaleBar;
    state.showLabels = view.showLabels;
    state.showTime = view.showTime;
    state.showAxes = view.showAxes;
    state.vectorScale = view.vectorScale;
    state.keepAllFramed = view.keepAllFramed;
    state.selectedBodyId = view.selectedBodyId;
    state.viewIndex = view.viewIndex;
    state.name = view.name;
    return state;
}

// A field added to ViewState has to be added here, in of() and in operator== as well, as each
// lists the fields by hand.
void ViewState::applyTo(View& view) const {
    view.cameraPosition = cameraPosition;
    view.cameraFocus = cameraFocus;
    view.trackballEnabled = trackballEnabled;
    view.trackball->rotation = rotation;
    // The size goes through setSize rather than into width and height directly, unlike the plain
    // fields around it.
    view.trackball->setSize(trackballWidth, trackballHeight);
    view.trackCenterOfMass = trackCenterOfMass;
    view.autoDistance = autoDistance;
    view.trackBody = trackBody;
    view.trackBodyId = trackBodyId;
    view.gridEnabled = gridEnabled;
    view.gridSpacing = gridSpacing;
    std::memcpy(view.gridColor, gridColor, sizeof gridColor);
    view.showTraces = showTraces;
    view.showVectors = showVectors;
    view.showScaleBar = showScaleBar;
    view.showLabels = showLabels;
    view.showTime = showTime;
    view.showAxes = showAxes;
    view.vectorScale = vectorScale;
    view.keepAllFramed = keepAllFramed;
    view.selectedBodyId = selectedBodyId;
    view.viewIndex = viewIndex;
    setNameField(view.name, name);
}

// Floating-point fields are compared with sameBits, the same test take() uses, so equality and
// applyChange agree on what counts as a change. Flags, ids and the name use ordinary comparison.
bool operator==(const ViewState& a, const ViewState& b) {
    return sameBits(a.cameraPosition, b.cameraPosition) && sameBits(a.cameraFocus, b.cameraFocus) &&
           a.trackballEnabled == b.trackballEnabled && sameBits(a.rotation, b.rotation) &&
           sameBits(a.trackballWidth, b.trackballWidth) &&
           sameBits(a.trackballHeight, b.trackballHeight) &&
           a.trackCenterOfMass == b.trackCenterOfMass && sameBits(a.autoDistance, b.autoDistance) &&
           a.trackBody == b.trackBody && a.trackBodyId == b.trackBodyId &&
           a.gridEnabled == b.gridEnabled && sameBits(a.gridSpacing, b.gridSpacing) &&
           sameBits(a.gridColor, b.gridColor) && a.showTraces == b.showTraces &&
           a.showVectors == b.showVectors && sameBits(a.vectorScale, b.vectorScale) &&
           a.keepAllFramed == b.keepAllFramed && a.showScaleBar == b.showScaleBar &&
           a.showLabels == b.showLabels && a.showTime == b.showTime && a.showAxes == b.showAxes &&
           a.selectedBodyId == b.selectedBodyId && a.viewIndex == b.viewIndex && a.name == b.name;
}

namespace {
// Decides by comparing from with to, never by looking at the field's present value. With from 2,
// to 5 and the field at 9, the field becomes 5; with from and to both 2, it stays 9. The bool, int
// and Vector overloads below are preferred over this template for their types.
template <class T> void take(T& field, const T& from, const T& to) {
    if (!sameBits(from, to))
        field = to;
}
void take(bool& field, bool from, bool to) {
    if (from != to)
        field = to;
}
void take(int& field, int from, int to) {
    if (from != to)
        field = to;
}
// Each component is decided alone: from (1, 2, 3) to (1, 5, 3), a vector now at (9, 2, 3) becomes
// (9, 5, 3), keeping the x it got elsewhere.
void take(Vector& field, const Vector& from, const Vector& to) {
    take(field.x, from.x, to.x);
    take(field.y, from.y, to.y);
    take(field.z, from.z, to.z);
}
} // namespace

void applyChange(Session& session, View& view, const ViewState& from, const ViewState& to) {
    take(view.cameraPosition, from.cameraPosition, to.cameraPosition);
    take(view.cameraFocus, from.cameraFocus, to.cameraFocus);
    take(view.trackballEnabled, from.trackballEnabled, to.trackballEnabled);
    // The three angles of the palette make one rotation: it goes back whole.
    if (!sameBits(from.rotation, to.rotation))
        view.trackball->rotation = to.rotation;
    take(view.trackCenterOfMass, from.trackCenterOfMass, to.trackCenterOfMass);
    take(view.autoDistance, from.autoDistance, to.autoDistance);
    take(view.trackBody, from.trackBody, to.trackBody);
    take(view.trackBodyId, from.trackBodyId, to.trackBodyId);
    take(view.gridEnabled, from.gridEnabled, to.gridEnabled);
    take(view.gridSpacing, from.gridSpacing, to.gridSpacing);
    // The colour channels are taken one by one, so a change of red alone leaves the view's present
    // green and blue.
    for (int i = 0; i < 3; ++i)
        take(view.gridColor[i], from.gridColor[i], to.gridColor[i]);
    take(view.showTraces, from.showTraces, to.showTraces);
    take(view.showVectors, from.showVectors, to.showVectors);
    take(view.showScaleBar, from.showScaleBar, to.showScaleBar);
    take(view.showLabels, from.showLabels, to.showLabels);
    take(view.showTime, from.showTime, to.showTime);
    take(view.showAxes, from.showAxes, to.showAxes);
    take(view.vectorScale, from.vectorScale, to.vectorScale);
    take(view.keepAllFramed, from.keepAllFramed, to.keepAllFramed);
    take(view.selectedBodyId, from.selectedBodyId, to.selectedBodyId);
    if (from.name != to.name)
        setNameField(view.name, to.name);
    // This comes last, so the session is told once, with the fields already written. It is called
    // even when the two states are equal.
    session.viewEdited(view);
}
