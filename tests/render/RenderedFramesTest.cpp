// The frames gravitas-render films without a display are the pictures the application's viewport
// captures of the same document, camera and step.

#include "DocumentFormat.h"
#include "FileOutcomeChecks.h"
#include "GravitasGL.h"
#include "ImageDifference.h"
#include "ModalPause.h"
#include "SceneRenderer.h"
#include "Session.h"
#include "TempDir.h"
#include "View.h"
#include "World.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace gravitas;

namespace {

const std::string kDocument = GRAVITAS_TEST_DATA "/render/orbits.nbs";

// Runs the renderer with no display; true when it succeeded.
bool film(const std::vector<std::string>& args) {
    // The display variables are removed for the child process alone; this process still needs its
    // own for the viewport.
    std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY GALLIUM_DRIVER=llvmpipe '" GRAVITAS_RENDER "'";
    // Single quotes keep a path with spaces in one piece, so an argument must not contain a single
    // quote itself.
    for (const std::string& a : args)
        command += " '" + a + "'";
    return std::system((command + " </dev/null").c_str()) == 0;
}

TEST(RenderedFrames, AreTheViewportsCaptureOfTheSameDocumentAndStep) {
    const struct {
        const char* name;
        int view;
        std::vector<std::string> args;
        bool overlays;
    } cases[] = {
        {"first view at its window's size", 0, {}, false},
        {"second view by name", 1, {"--view", "Above"}, false},
        // The overlays' text comes from the same code on both sides.
        {"with every overlay", 0, {"--overlays", "all"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string frames = dir.file("frames") + "/";
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--steps", "40", "--every", "40", "--out", frames, kDocument});
        ASSERT_TRUE(film(args));

        Session session(timersPaused);
        std::vector<std::unique_ptr<GravitasGL>> viewports;
        DocumentLoadHooks hooks;
        hooks.openView = [&](const std::string& key, const Dictionary& entry) {
            viewports.push_back(std::make_unique<GravitasGL>(session, session.addView()));
            const ViewSize size = loadView(*viewports.back()->view(), key, entry);
            viewports.back()->resize(static_cast<int>(size.width), static_cast<int>(size.height));
        };
        ASSERT_TRUE(succeeded(loadDocumentFile(kDocument, session.world(), hooks).outcome));
        GravitasGL& viewport = *viewports.at(c.view);
        View& view = *viewport.view();
        view.showScaleBar = view.showLabels = view.showTime = view.showAxes = c.overlays;
        viewport.show();
        QApplication::processEvents();

        for (const char* frame : {"frame-000001.png", "frame-000002.png"}) {
            SCOPED_TRACE(frame);
            const QImage filmed(QString::fromStdString(frames + frame));
            const QImage captured = viewport.captureView();
            ASSERT_EQ(filmed.size(), captured.size());
            // Two drivers' rounding: a channel a step apart here and there.
            const ImageDifference d = imageDifference(filmed, captured);
            EXPECT_LE(d.largest, 2);
            EXPECT_LE(d.pixels, filmed.width() * filmed.height() / 100);
            for (int i = 0; i < 40; ++i)
                session.world().step();
        }
    }
}

} // namespace

// Lines and points are a logical pixel of the view, and at least a pixel of a 1080-line picture.
TEST(LineWidth, FollowsThePicturesSize) {
    const struct {
        const char* name;
        SceneRenderer::Size size;
        double width;
    } cases[] = {{"a view", {640, 480, 640, 480}, 1.0},
                 {"a view on a screen of twice the density", {640, 480, 1280, 960}, 2.0},
                 {"an export at six times the view", {640, 480, 3840, 2880}, 6.0},
                 {"a 4K frame", {3840, 2160, 3840, 2160}, 2.0},
                 {"a small frame", {320, 240, 320, 240}, 1.0},
                 {"no size yet", {0, 0, 0, 0}, 1.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SceneRenderer::lineWidth(c.size), c.width) << c.name;
}
