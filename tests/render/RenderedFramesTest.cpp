// The frames gravitas-render films without a display are the pictures the application's viewport
// captures of the same document, camera and step.

#include "DocumentFormat.h"
#include "FileOutcomeChecks.h"
#include "GravitasGL.h"
#include "TempDir.h"
#include "View.h"
#include "ViewportHost.h"
#include "World.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace gravitas;

namespace {

const std::string kDocument = GRAVITAS_TEST_DATA "/render/orbits.nbs";

class Host : public ViewportHost {
public:
    World w;
    World& world() override { return w; }
    bool running() const override { return false; }
    int panType() const override { return PanXY; }
};

// Runs the renderer with no display; true when it succeeded.
bool film(const std::vector<std::string>& args) {
    std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY GALLIUM_DRIVER=llvmpipe '" GRAVITAS_RENDER "'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    return std::system((command + " </dev/null").c_str()) == 0;
}

struct Difference {
    int pixels = 0;  // pixels where some channel differs
    int largest = 0; // the largest difference of a channel
};

Difference difference(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.pixels += most > 0;
            d.largest = std::max(d.largest, most);
        }
    return d;
}

TEST(RenderedFrames, AreTheViewportsCaptureOfTheSameDocumentAndStep) {
    const struct {
        const char* name;
        int view;
        std::vector<std::string> args;
    } cases[] = {
        {"first view at its window's size", 0, {}},
        {"second view by name", 1, {"--view", "Above"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string frames = dir.file("frames") + "/";
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--steps", "40", "--every", "40", "--out", frames, kDocument});
        ASSERT_TRUE(film(args));

        Host host;
        std::vector<std::unique_ptr<GravitasGL>> viewports;
        DocumentLoadHooks hooks;
        hooks.openView = [&](const std::string& key, const Dictionary& entry) {
            viewports.push_back(std::make_unique<GravitasGL>(host));
            const ViewSize size = loadView(*viewports.back()->view(), key, entry);
            viewports.back()->resize(static_cast<int>(size.width), static_cast<int>(size.height));
        };
        ASSERT_TRUE(succeeded(loadDocumentFile(kDocument, host.w, hooks).outcome));
        GravitasGL& viewport = *viewports.at(c.view);
        viewport.show();
        QApplication::processEvents();

        for (const char* frame : {"frame-000001.png", "frame-000002.png"}) {
            SCOPED_TRACE(frame);
            const QImage filmed(QString::fromStdString(frames + frame));
            const QImage captured = viewport.captureView();
            ASSERT_EQ(filmed.size(), captured.size());
            // Two drivers' rounding: a channel a step apart here and there.
            const Difference d = difference(filmed, captured);
            EXPECT_LE(d.largest, 2);
            EXPECT_LE(d.pixels, filmed.width() * filmed.height() / 100);
            for (int i = 0; i < 40; ++i)
                host.w.step();
        }
    }
}

} // namespace
