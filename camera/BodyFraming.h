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

// Follows the body (tracking it, every other camera mode off) from the distance that frames it
// with its two nearest neighbours, or ten of its radii for a body alone, and with the trackball's
// rotation undone, so that it stands in the middle. False when no body has that id.
bool followBody(View& view, const World& world, int bodyId);

} // namespace gravitas
