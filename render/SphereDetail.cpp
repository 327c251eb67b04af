#include "SphereDetail.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sphere_detail {
namespace {
struct Level {
    int divisions;
    // Used for bodies whose radius covers fewer device pixels than this.
    double belowPixels;
};
// The coarse spheres' outlines stay within a few tenths of a pixel of the full sphere's; below 2
// pixels of radius, a point of its size (no divisions). The coarsest mesh is left for the bodies
// of that size that are drawn as spheres all the same: in the pick pass, and the selected body.
constexpr Level kLevelTable[kLevels] = {{24, 0.0}, {12, 4.0}, {6, 2.0}, {0, 2.0}};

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
// The mean diffuse shade of a unit-normal mesh lit from where it is seen, as GL's per-vertex
// lighting interpolates it: each front triangle's mean is that of its vertices, weighted by the
// triangle's projected area; averaged over directions spread evenly over the sphere (a
// Fibonacci lattice). A true sphere's is 2/3.
double meanShade(const Mesh& m) {
    constexpr int kDirections = 64;
    const double goldenAngle = M_PI * (3.0 - std::sqrt(5.0));
    double sum = 0.0;
    for (int k = 0; k < kDirections; ++k) {
        const double z = 1.0 - (2.0 * k + 1.0) / kDirections;
        const double across = std::sqrt(1.0 - z * z);
        const double d[3] = {across * std::cos(k * goldenAngle), across * std::sin(k * goldenAngle),
                             z};
        const auto toward = [&d](const float* p) {
            return p[0] * d[0] + p[1] * d[1] + p[2] * d[2];
        };
        double shade = 0.0, area = 0.0;
        for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
            const float* a = &m.points[3 * m.triangles[t]];
            const float* b = &m.points[3 * m.triangles[t + 1]];
            const float* c = &m.points[3 * m.triangles[t + 2]];
            const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const double projected = (u[1] * v[2] - u[2] * v[1]) * d[0] +
                                     (u[2] * v[0] - u[0] * v[2]) * d[1] +
                                     (u[0] * v[1] - u[1] * v[0]) * d[2];
            if (projected <= 0.0)
                continue;
            const double lit =
                std::max(0.0, toward(a)) + std::max(0.0, toward(b)) + std::max(0.0, toward(c));
            shade += projected * lit / 3.0;
            area += projected;
        }
        sum += shade / area;
    }
    return sum / kDirections;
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

double meanSphereShade() {
    // The full sphere is gluSphere's, laid out as makeMesh lays it out.
    static const double shade = meanShade(makeMesh(kLevelTable[0].divisions));
    return shade;
}

const Mesh& mesh(int level) {
    static const std::array<Mesh, kPointLevel> meshes = [] {
        const double fullShade = meanSphereShade();
        std::array<Mesh, kPointLevel> all;
        for (int l = 1; l < kPointLevel; ++l) {
            all[l] = makeMesh(kLevelTable[l].divisions);
            const auto gain = static_cast<float>(fullShade / meanShade(all[l]));
            for (const float p : all[l].points)
                all[l].normals.push_back(gain * p);
        }
        return all;
    }();
    return meshes[level];
}
} // namespace sphere_detail
