#pragma once

#include <vector>

// The unit sphere in a few levels of detail. Level 0 is the full 24-by-24 gluSphere; a body that
// covers few pixels is drawn as a coarser mesh of our own, which looks the same at that size and
// costs a fraction, and one under 4 pixels across as a point of its size and the sphere's mean
// shade.
namespace sphere_detail {
constexpr int kLevels = 4;
// The last level: a point, which has no mesh.
constexpr int kPointLevel = kLevels - 1;

// The level for a body whose radius covers that many device pixels: the full sphere from a few
// pixels on, and also for a body around or behind the camera (pixels not positive) or NaN.
int levelFor(double radiusPixels);

// The diffuse shade of the full sphere, averaged over what is seen of it with the light behind
// the eye (about 2/3): a point drawn with a normal of this length towards the light gets the
// mean colour of the sphere it stands for.
double meanSphereShade();

// A coarse level's unit sphere: points (x, y, z), their normals and triangles. A coarse mesh
// interpolates its shading between fewer vertices, which darkens it: its normals point outwards
// with a length that gives it the full sphere's mean shade (see shadeGain).
struct Mesh {
    std::vector<float> points;
    std::vector<float> normals;
    std::vector<unsigned> triangles;
};
// Levels 1 to kPointLevel - 1.
const Mesh& mesh(int level);
} // namespace sphere_detail
