#pragma once

#include <vector>

// The unit sphere in a few levels of detail. Level 0 is the full 24-by-24 gluSphere; a body that
// covers few pixels is drawn as a coarser mesh of our own, which looks the same at that size and
// costs a fraction.
namespace sphere_detail {
constexpr int kLevels = 4;

// The level for a body whose radius covers that many device pixels: the full sphere from a few
// pixels on, and also for a body around or behind the camera (pixels not positive) or NaN.
int levelFor(double radiusPixels);

// A coarse level's unit sphere: points (x, y, z), their normals and triangles. A coarse mesh
// interpolates its shading between fewer vertices, which darkens it: its normals point outwards
// with a length that gives it the full sphere's mean shade (see shadeGain).
struct Mesh {
    std::vector<float> points;
    std::vector<float> normals;
    std::vector<unsigned> triangles;
};
// Level 1 and up.
const Mesh& mesh(int level);
} // namespace sphere_detail
