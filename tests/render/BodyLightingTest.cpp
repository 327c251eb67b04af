// Bodies drawn without a display: a body is lit the same whatever its radius and whichever level
// of detail its size on screen picks. The views, their exports and the movies all draw through
// SceneRenderer, so its frames stand for all of them.

#include "HeadlessContext.h"
#include "SceneRenderer.h"
#include "SphereDetail.h"
#include "View.h"
#include "World.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using namespace gravitas;

namespace {

constexpr int kSide = 256;
// Below 1 / 1.2 in every channel: the brightest point (ambient 0.2 plus full diffuse light)
// stays below white, so no channel is clipped.
constexpr float kColor[3] = {0.8f, 0.5f, 0.3f};

struct MeanColor {
    std::array<double, 3> channels{};
    int pixels = 0; // the body's, the lit ones of a black frame
};

class BodyLighting : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context_ = HeadlessContext::open(error);
        ASSERT_TRUE(context_) << error;
        ASSERT_EQ(context_->makeCurrent(kSide, kSide), "");
        renderer_ = std::make_unique<SceneRenderer>();
    }

    // One body of this radius seen from as far away as makes its radius cover that many pixels:
    // the mean colour over the pixels it covers, in frames of the body at 16 places across a
    // pixel, so that which pixel centres a body of a pixel or two covers does not decide it.
    MeanColor drawn(double radius, double radiusPixels) {
        World world;
        Body& body = *world.createBody();
        body.radius = radius;
        std::copy(std::begin(kColor), std::end(kColor), body.color);
        View view(1);
        view.trackballEnabled = false;
        view.gridEnabled = false;
        view.showTraces = false;
        view.showVectors = false;
        view.selectedBodyId = body.bodyId + 1; // lit: the selected body is drawn flat
        const double pixelsAtUnitDepth = kSide / 2.0 / std::tan(22.5 * 3.14159265 / 180.0);
        const double depth = radius * pixelsAtUnitDepth / radiusPixels;
        // Seen obliquely, not along the meshes' poles, where their outlines are most regular.
        const Vector back = Vector(0.48, 0.6, 0.64);
        const Vector right = Vector(0.0, 1.0, 0.0).cross(back).normalized();
        const Vector up = back.cross(right);
        view.cameraPosition = depth * back;
        view.cameraFocus = {};
        const double pixel = depth / pixelsAtUnitDepth; // in world units at the body

        MeanColor mean;
        std::vector<std::uint8_t> rgb(3 * kSide * kSide);
        for (int i = 0; i < 64; ++i) {
            body.position = (i % 8 + 0.5) / 8 * pixel * right + (i / 8 + 0.5) / 8 * pixel * up;
            renderer_->drawFrame(world, view, {double(kSide), double(kSide), kSide, kSide});
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kSide, kSide, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
            for (std::size_t p = 0; p < rgb.size(); p += 3) {
                if (rgb[p] == 0 && rgb[p + 1] == 0 && rgb[p + 2] == 0)
                    continue;
                ++mean.pixels;
                for (int c = 0; c < 3; ++c)
                    mean.channels[c] += rgb[p + c];
            }
        }
        for (double& c : mean.channels)
            c /= std::max(mean.pixels, 1);
        return mean;
    }

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<SceneRenderer> renderer_;
};

double largestDifference(const MeanColor& a, const MeanColor& b) {
    double most = 0.0;
    for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(a.channels[c] - b.channels[c]));
    return most;
}

// Radii 0.1, 1 and 10 at the same size on screen, on both sides of each level's threshold (4
// pixels, and 2, below which a body is a point of its size) and at sizes well within the full
// sphere.
TEST_F(BodyLighting, IsTheSameAtEveryRadiusAndAcrossTheLevelsOfDetail) {
    const double sizes[] = {0.9, 0.95, 1.05, 1.95, 2.05, 3.95, 4.05, 8.0, 20.0};
    std::vector<MeanColor> ofRadiusOne;
    for (const double pixels : sizes) {
        SCOPED_TRACE(testing::Message() << pixels << " pixels");
        const MeanColor one = drawn(1.0, pixels);
        ASSERT_GT(one.pixels, 0);
        for (const double radius : {0.1, 10.0}) {
            SCOPED_TRACE(testing::Message() << "radius " << radius);
            const MeanColor other = drawn(radius, pixels);
            // The same pixels, shaded alike (2 levels): the same scene but for the rounding of
            // single precision at another scale. Normals of length 1/r made radius 10 a third
            // as bright and radius 0.1 white.
            EXPECT_NEAR(other.pixels, one.pixels, std::max(2, one.pixels / 100));
            EXPECT_LE(largestDifference(other, one), 2.0);
        }
        ofRadiusOne.push_back(one);
    }
    // Across each threshold a coarser mesh takes over, shaded to the full sphere's mean: no
    // jump beyond 5 levels of 255 in any channel (about 3 %). Left as GL interpolates it, the
    // coarser mesh was 10 levels darker at 1 and at 2 pixels.
    for (const std::size_t below : {3u, 5u}) {
        SCOPED_TRACE(testing::Message()
                     << "from " << sizes[below] << " to " << sizes[below + 1] << " pixels");
        ASSERT_NE(sphere_detail::levelFor(sizes[below]), sphere_detail::levelFor(sizes[below + 1]));
        EXPECT_LE(largestDifference(ofRadiusOne[below], ofRadiusOne[below + 1]), 5.0);
        // And about as many pixels: a point takes the size of the sphere it stands for.
        EXPECT_NEAR(ofRadiusOne[below].pixels, ofRadiusOne[below + 1].pixels,
                    ofRadiusOne[below + 1].pixels / 5);
    }
    // At every size within 6 levels of the full sphere at 8 pixels: the pixels that a body of a
    // pixel or two covers sample its shade unevenly, which moves the mean a little.
    for (std::size_t i = 0; i < ofRadiusOne.size(); ++i)
        EXPECT_LE(largestDifference(ofRadiusOne[i], ofRadiusOne[7]), 6.0) << sizes[i] << " pixels";
}

} // namespace
