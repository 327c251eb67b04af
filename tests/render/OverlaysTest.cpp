// The overlays drawn without a display: present, scaled with the picture, the scale bar's length
// following the zoom. The viewport, its exports and movies, gravitas-render and the Python module
// all draw them through SceneRenderer, so its frames stand for all of them.

#include "HeadlessContext.h"
#include "OverlayRenderer.h"
#include "SceneRenderer.h"
#include "View.h"
#include "ViewFraming.h"
#include "World.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using namespace gravitas;

namespace {

// A frame read back, bottom row first as GL gives it.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* at(int x, int y) const { return &rgb[3 * (std::size_t(y) * width + x)]; }
    bool white(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
    // Text and bars are grey to white; the body is red.
    bool grey(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        return p[0] > 60 && std::abs(p[0] - p[1]) < 24 && std::abs(p[1] - p[2]) < 24;
    }
};

// Anything drawn at all.
bool lit(const Frame& f, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (f.at(x, y)[0] || f.at(x, y)[1] || f.at(x, y)[2])
                return true;
    return false;
}

struct Box {
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
    bool empty() const { return right < 0; }
};

// The grey pixels of a region, as the box around them.
Box greyIn(const Frame& f, int x0, int y0, int x1, int y1) {
    Box box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (f.grey(x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
    return box;
}

class Overlays : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context_ = HeadlessContext::open(error);
        ASSERT_TRUE(context_) << error;
        Body& sun = *world_.createBody();
        sun.radius = 5.0;
        sun.color[0] = 1.0f;
        sun.color[1] = sun.color[2] = 0.0f;
        std::snprintf(sun.name, sizeof sun.name, "Sun");
        world_.units = UnitSystem::of(UnitSystemKind::Astronomical);
        world_.elapsedTime = 400.0;
        view_.gridEnabled = false;
        view_.showTraces = false;
        view_.showVectors = false;
    }

    void showAll(bool on) {
        view_.showScaleBar = view_.showLabels = view_.showTime = view_.showAxes = on;
    }

    Frame draw(int width, int height) {
        EXPECT_EQ(context_->makeCurrent(width, height), "");
        // A renderer per context size, as each viewport and tool run has its own.
        SceneRenderer renderer;
        renderer.drawFrame(world_, view_, {double(width), double(height), width, height});
        Frame f{width, height, std::vector<std::uint8_t>(3 * std::size_t(width) * height)};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, f.rgb.data());
        return f;
    }

    // The scale bar's white run along its middle row, from the left margin.
    static int barPixels(const Frame& f) {
        const int margin = std::max(9, int(std::lround(std::min(f.width, f.height) / 36.0)));
        const int row = margin + 1;
        int x = margin;
        while (x < f.width && f.white(x, row))
            ++x;
        return x - margin;
    }

    std::unique_ptr<HeadlessContext> context_;
    World world_;
    View view_{1};
};

TEST_F(Overlays, AreDrawnWhereTheyBelongAndScaleWithThePicture) {
    showAll(false);
    const Frame plain = draw(320, 240);
    EXPECT_TRUE(greyIn(plain, 0, 0, 320, 240).empty());
    EXPECT_FALSE(lit(plain, 240, 0, 320, 60));

    showAll(true);
    struct Drawn {
        Box label, time;
        bool axes = false;
        int bar = 0;
    };
    std::vector<Drawn> drawn;
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        const int w = 480 * scale;
        const int h = 360 * scale;
        const Frame f = draw(w, h);
        // The label right of the body at the centre, the time at the top left, the axes at the
        // bottom right.
        const Drawn d{greyIn(f, w / 2, h / 3, w, 2 * h / 3), greyIn(f, 0, 3 * h / 4, w / 2, h),
                      lit(f, 3 * w / 4, 0, w, h / 4), barPixels(f)};
        EXPECT_FALSE(d.label.empty());
        EXPECT_GT(d.label.left, w / 2 + 1); // beside the body, not on it
        EXPECT_FALSE(d.time.empty());
        EXPECT_TRUE(d.axes);
        drawn.push_back(d);
    }
    // Twice the picture, twice the text and the bar, give or take a pixel's rounding.
    const auto near = [](double big, double small, double slack) {
        return std::abs(big - 2.0 * small) <= slack;
    };
    EXPECT_TRUE(near(drawn[1].label.height(), drawn[0].label.height(), 3))
        << drawn[1].label.height() << " vs " << drawn[0].label.height();
    EXPECT_TRUE(near(drawn[1].label.width(), drawn[0].label.width(), 4))
        << drawn[1].label.width() << " vs " << drawn[0].label.width();
    // The time's 20 glyphs each advance by whole pixels at either size.
    EXPECT_TRUE(near(drawn[1].time.width(), drawn[0].time.width(), 12))
        << drawn[1].time.width() << " vs " << drawn[0].time.width();
    EXPECT_TRUE(near(drawn[1].bar, drawn[0].bar, 2)) << drawn[1].bar << " vs " << drawn[0].bar;
}

// Of 1, 2 or 5 times a power of ten, the longest that fits in a quarter of the width, at the
// scale of the focus: the 240-pixel-high frustum spans 2 tan(22.5°) d at distance d.
TEST_F(Overlays, TheScaleBarFollowsTheZoom) {
    view_.showScaleBar = true;
    const struct {
        double distance;
        double length; // of the bar, in au
    } cases[] = {{400.0, 100.0}, {100.0, 20.0}, {10.0, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        view_.cameraPosition = {0.0, 0.0, c.distance};
        const Frame f = draw(320, 240);
        const double pixelsPerUnit = 240 / 2.0 / (frustumHalfTangent() * c.distance);
        ASSERT_LE(c.length * pixelsPerUnit, 80.0);
        ASSERT_GT(2.5 * c.length * pixelsPerUnit, 80.0);
        EXPECT_NEAR(barPixels(f), c.length * pixelsPerUnit, 1.5);
    }
}

// The vectors' legend sits at the top right while the view draws a body's arrows, and only then:
// a red arrow for the (red) body's velocity, a white one for its acceleration, and the scale in
// the document's time unit, whose longer text makes a wider legend.
TEST_F(Overlays, TheVectorLegendShowsWhileArrowsAreDrawn) {
    const int w = 480, h = 360;
    const auto legend = [&](const Frame& f) { return greyIn(f, w / 2, 3 * h / 4, w, h); };
    const auto redIn = [&](const Frame& f) {
        for (int y = 3 * h / 4; y < h; ++y)
            for (int x = w / 2; x < w; ++x)
                if (f.at(x, y)[0] > 200 && f.at(x, y)[1] < 60 && f.at(x, y)[2] < 60)
                    return true;
        return false;
    };
    Body& sun = *bodyAt(world_.bodies->getFirst());
    const struct {
        bool view, body, shown;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << ", body " << c.body);
        view_.showVectors = c.view;
        sun.showVectors = c.body;
        const Frame f = draw(w, h);
        EXPECT_EQ(!legend(f).empty(), c.shown);
        EXPECT_EQ(redIn(f), c.shown);
        // Nothing else is drawn at the top left, where the time would be.
        EXPECT_FALSE(lit(f, 0, 3 * h / 4, w / 2, h));
    }
    view_.vectorScale = 2.0;
    const Box narrow = legend(draw(w, h));
    view_.vectorScale = 2000.0;
    const Box wide = legend(draw(w, h));
    ASSERT_FALSE(narrow.empty());
    EXPECT_GT(wide.width(), narrow.width());
    EXPECT_EQ(wide.right, narrow.right); // right-aligned at the margin
    EXPECT_EQ(wide.height(), narrow.height());
    // Two lines of text.
    EXPECT_GT(narrow.height(), 2 * OverlayRenderer::textPixels(w, h) * 3 / 4);
}

// Overlays leave GL as they found it: the next frame of a view without them is the same as a
// frame drawn by a renderer that never drew any.
TEST_F(Overlays, LeaveTheNextFrameAlone) {
    const Frame before = draw(200, 150);
    ASSERT_EQ(context_->makeCurrent(200, 150), "");
    SceneRenderer renderer;
    const SceneRenderer::Size size{200.0, 150.0, 200, 150};
    showAll(true);
    view_.showVectors = true; // and the legend
    renderer.drawFrame(world_, view_, size);
    showAll(false);
    view_.showVectors = false;
    renderer.drawFrame(world_, view_, size);
    Frame after{200, 150, std::vector<std::uint8_t>(3 * 200 * 150)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 200, 150, GL_RGB, GL_UNSIGNED_BYTE, after.rgb.data());
    EXPECT_EQ(after.rgb, before.rgb);
}

} // namespace
