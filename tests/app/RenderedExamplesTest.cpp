// gravitas-render films every example as the application shows it when it opens the example:
// views that store no camera are framed the same way, for the size drawn at.
#include "AppFixture.h"

#include "Examples.h"
#include "GravitasGL.h"
#include "ImageDifference.h"
#include "ShellCommand.h"
#include "TempDir.h"

#include <QImage>

// The examples without a stored camera (Figure Eight, the Solar System and four more) are the
// ones the renderer once filmed from the default camera, into black frames.
TEST_F(AppTest, RenderedExamplesAreTheApplicationsFirstFrame) {
    const QList<Example> examples = listExamples();
    ASSERT_EQ(examples.size(), 8);
    for (const Example& example : examples) {
        SCOPED_TRACE(example.title.toStdString());
        controller->openExample(example.path);
        const QImage shown = controller->viewWindows().mainViewport()->captureView();
        ASSERT_FALSE(shown.isNull());

        TempDir dir;
        const std::string frames = dir.file("frames") + "/";
        const std::string size =
            std::to_string(shown.width()) + "x" + std::to_string(shown.height());
        const CommandOutcome r = runCommand(
            dir, "exec env -u DISPLAY -u WAYLAND_DISPLAY GALLIUM_DRIVER=llvmpipe " +
                     shellQuoted(GRAVITAS_RENDER) + " --size " + size + " --out " +
                     shellQuoted(frames) + " " + shellQuoted(example.path.toStdString()));
        ASSERT_EQ(r.status, 0) << r.err;
        const QImage filmed(QString::fromStdString(frames + "frame-000001.png"));
        ASSERT_EQ(filmed.size(), shown.size());
        // Two drivers' rounding: a channel a step apart here and there.
        const ImageDifference d = imageDifference(filmed, shown);
        EXPECT_LE(d.largest, 2);
        EXPECT_LE(d.pixels, filmed.width() * filmed.height() / 100);
    }
}
