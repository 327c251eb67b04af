#include "SphereDetail.h"

#include <array>
#include <cmath>

namespace sphere_detail {
namespace {
struct Level {
    int divisions;
    // Used for bodies whose radius covers fewer device pixels than this.
    double belowPixels;
};
// The coarse spheres' outlines stay within a few tenths of a pixel of the full sphere's.
constexpr Level kLevelTable[kLevels] = {{24, 0.0}, {12, 4.0}, {6, 2.0}, {4, 1.0}};

// Stacks from the +z pole to the -z pole, slices around z, as gluSphere lays them out; each point
// once (the poles and the seam are shared), which is what the vertex stage costs. Triangles are
// counter-clockwise seen from outside.
Mesh makeMesh(int divisions) {
    Mesh m;
    const int n = divisions;
    const auto point = [&m](double phi, double theta) {
        m.points.push_back(static_cast<float>(std::sin(phi) * -std::sin(theta)));
        m.points.push_back(static_cast<float>(std::sin(phi) * std::cos(theta)));
        m.points.push_back(static_cast<float>(std::cos(phi)));
    };
    point(0.0, 0.0);
    for (int stack = 1; stack < n; ++stack)
        for (int slice = 0; slice < n; ++slice)
            point(M_PI * stack / n, 2.0 * M_PI * slice / n);
    point(M_PI, 0.0);
    const unsigned north = 0, south = 1 + (n - 1) * n;
    const auto ring = [n](int stack, int slice) {
        return unsigned(1 + (stack - 1) * n + slice % n);
    };
    for (int j = 0; j < n; ++j) {
        for (const unsigned i : {north, ring(1, j), ring(1, j + 1)})
            m.triangles.push_back(i);
        for (int stack = 1; stack < n - 1; ++stack) {
            const unsigned a = ring(stack, j), b = ring(stack + 1, j), c = ring(stack, j + 1),
                           d = ring(stack + 1, j + 1);
            for (const unsigned i : {a, b, c, c, b, d})
                m.triangles.push_back(i);
        }
        for (const unsigned i : {ring(n - 1, j), south, ring(n - 1, j + 1)})
            m.triangles.push_back(i);
    }
    return m;
}
} // namespace

int levelFor(double radiusPixels) {
    if (!(radiusPixels > 0.0))
        return 0;
    for (int level = kLevels - 1; level > 0; --level)
        if (radiusPixels < kLevelTable[level].belowPixels)
            return level;
    return 0;
}

const Mesh& mesh(int level) {
    static const std::array<Mesh, kLevels> meshes = [] {
        std::array<Mesh, kLevels> all;
        for (int l = 1; l < kLevels; ++l)
            all[l] = makeMesh(kLevelTable[l].divisions);
        return all;
    }();
    return meshes[level];
}
} // namespace sphere_detail
