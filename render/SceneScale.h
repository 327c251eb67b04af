#pragma once

namespace gravitas {
class View;
}

// The factor by which a view draws the model's fixed sizes: the projection's near and far planes
// (1 and 1e10 units from the camera), the axis marker (20 units long) and the grid's smallest
// spacing (1 unit). It is 1 while the camera lies within 1e6 units of its focus, as in a scene of
// astronomical or model units; beyond, the power of ten that brings that distance back within
// 1e6, so that the Solar System in metres (Neptune at 4.5e12 m) is drawn as it is in au.
double sceneScale(const gravitas::View& view);
