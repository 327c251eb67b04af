#pragma once

namespace gravitas {

class View;
class World;

// Moves the view's camera so that every body of the world fits (frameSpheres): Frame All.
// False when there was nothing to frame.
bool frameBodies(View& view, const World& world);

// A view opened from a document that stores no camera: framed around every body for the size it
// is first drawn at, in logical pixels (a side that is not positive keeps the trackball's size).
// The application frames its windows on open and gravitas-render its frames through this, so
// that both show the same picture.
bool frameOpenedView(View& view, const World& world, double width, double height);

} // namespace gravitas
