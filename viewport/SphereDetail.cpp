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

// Stacks from the +z pole to the -z pole, slices around z, as gluSphere lays them out.
Mesh makeMesh(int divisions) {
    Mesh m;
    const int n = divisions;
    for (int stack = 0; stack <= n; ++stack) {
        const double phi = M_PI * stack / n;
        for (int slice = 0; slice <= n; ++slice) {
            const double theta = 2.0 * M_PI * slice / n;
            m.points.push_back(static_cast<float>(std::sin(phi) * -std::sin(theta)));
            m.points.push_back(static_cast<float>(std::sin(phi) * std::cos(theta)));
            m.points.push_back(static_cast<float>(std::cos(phi)));
        }
    }
    for (int stack = 0; stack < n; ++stack)
        for (int slice = 0; slice < n; ++slice) {
            const unsigned a = stack * (n + 1) + slice, b = a + n + 1;
            for (const unsigned i : {a, b, a + 1, a + 1, b, b + 1})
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
