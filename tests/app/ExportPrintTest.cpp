/*
 * Each fixture test queues answers for the dialogs, triggers a menu command and then looks at what
 * was asked and at what landed in the temporary folder. The answers must be queued before the
 * trigger, because the command takes them while it runs: an export takes a file name first and
 * then an index into the list of sizes. The scene is fixed at 640 x 480 with bodies at known
 * places, so single pixels can be compared, and larger pictures are checked at the same places
 * multiplied by their scale. The PictureSizes test needs no window and checks the list of sizes on
 * its own.
 */
#include "AppFixture.h"

#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "PictureSizes.h"
#include "View.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>

#include <tiffio.h>

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace gravitas;

namespace {

// The pixels stay empty unless the file holds three samples of 8 bits, and at() checks no bounds.
// Assert the size, samples and bits before asking for a pixel.
struct Tiff {
    uint32_t width = 0, height = 0;
    uint16_t samples = 0, bits = 0;
    std::vector<std::array<uint8_t, 3>> pixels; // top row first

    std::array<uint8_t, 3> at(uint32_t x, uint32_t y) const { return pixels[y * width + x]; }
};

// A file that cannot be opened is recorded as a failure but does not end the calling test; the
// caller gets a picture of size 0 x 0, which its own size assertion then stops.
Tiff readTiff(const QString& path) {
    Tiff result;
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tiff) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return result;
    }
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &result.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &result.height);
    TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &result.samples);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &result.bits);
    if (result.samples == 3 && result.bits == 8) {
        // One row of interleaved RGB: for a picture 640 wide that is 640 * 3 = 1920 bytes, and
        // pixel x starts at byte 3 * x.
        std::vector<uint8_t> line(TIFFScanlineSize(tiff));
        for (uint32_t row = 0; row < result.height; ++row) {
            // Rows are appended in ascending order because at() computes y * width + x: pixel
            // (320, 240) of a 640 wide picture is element 153920.
            TIFFReadScanline(tiff, line.data(), row, 0);
            for (uint32_t x = 0; x < result.width; ++x)
                result.pixels.push_back({line[3 * x], line[3 * x + 1], line[3 * x + 2]});
        }
    }
    TIFFClose(tiff);
    return result;
}

using Rgb = std::array<uint8_t, 3>;
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

} // namespace

class ExportPrintTest : public AppTest {
protected:
    // A 640 x 480 view without grid: a large red body at the centre, selected so that it is
    // drawn unlit in its exact colour, and a small green one near the top.
    void SetUp() override {
        AppTest::SetUp();
        leaveDesignMode();
        mainWindow()->setContentSize({640, 480});
        // The new size reaches the viewport through the event loop. The pixel positions in the
        // tests hold only at this size, so the set-up waits for it.
        ASSERT_TRUE(waitFor(
            [&] { return controller->viewWindows().mainViewport()->size() == QSize(640, 480); }));
        // Places off the bodies are compared with pure black, which a grid line crossing them
        // would spoil.
        mainView().gridEnabled = false;
        Body& red = addBody("Red");
        red.radius = 50;
        red.color[0] = 1, red.color[1] = 0, red.color[2] = 0;
        // At 640 x 480 this body covers column 320, row 66, which is 174 rows above the centre row
        // 240. The tests look for it there and make sure that the mirrored row 414 is black.
        Body& green = addBody("Green", {0, 120, 0});
        green.radius = 10;
        green.color[0] = 0, green.color[1] = 1, green.color[2] = 0;
        mainView().selectedBodyId = red.bodyId;
    }

    // QDir sorts by name by default, so the result can be compared with a list written in that
    // order.
    QStringList files() const { return QDir(temp.path()).entryList(QDir::Files); }
};

TEST_F(ExportPrintTest, ExportWritesTheViewAsAnRgbTiffTheRightWayUp) {
    // The chosen name has no ending, so the file is expected under the same name with ".tiff"
    // added.
    dialogs.fileAnswers.push_back(path("picture"));
    // Index 0 is the view's own size, the first entry of the list.
    dialogs.choiceAnswers.push_back(0);
    controller->menus().menuExportView->trigger();
    ASSERT_EQ(dialogs.choices.size(), 1u);
    EXPECT_EQ(dialogs.choices[0].title, "Export View");
    EXPECT_EQ(dialogs.choices[0].current, 0);
    EXPECT_EQ(dialogs.filePanelTitles, QStringList{"Export View"});
    // Comparing the whole folder also shows that no helper file is left beside the picture.
    ASSERT_EQ(files(), QStringList{"picture.tiff"});

    const Tiff tiff = readTiff(path("picture.tiff"));
    ASSERT_EQ(tiff.width, 640u);
    ASSERT_EQ(tiff.height, 480u);
    ASSERT_EQ(tiff.samples, 3);
    ASSERT_EQ(tiff.bits, 8);
    EXPECT_EQ(tiff.at(320, 240), kRed);
    EXPECT_EQ(tiff.at(5, 5), kBlack);
    // The green body lies above the centre: near the top row, not the bottom one.
    const Rgb top = tiff.at(320, 66), bottom = tiff.at(320, 480 - 66);
    // The green body is not selected, so its shade depends on the lighting. It is only held to
    // have no red and a clear amount of green, where the red body is compared exactly.
    EXPECT_EQ(top[0], 0);
    EXPECT_GT(top[1], 40) << "the green body is drawn near the top";
    EXPECT_EQ(bottom, kBlack);
}

TEST_F(ExportPrintTest, ExportKeepsPictureEndingsAndAddsTiffOtherwise) {
    // Letter case in an ending is kept as typed. An ending that is not one of the picture formats
    // counts as part of the name, so "f.gif" becomes "f.gif.tiff" rather than "f.tiff".
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"a.tiff", "a.tiff"}, {"b.TIF", "b.TIF"},   {"c.Tiff", "c.Tiff"},
                 {"d.png", "d.png"},   {"e.JPEG", "e.JPEG"}, {"f.gif", "f.gif.tiff"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        dialogs.fileAnswers.push_back(path(c.chosen));
        dialogs.choiceAnswers.push_back(0);
        controller->menus().menuExportView->trigger();
        EXPECT_TRUE(QFile::exists(path(c.written)));
    }
    // One file for each of the six cases: a stray "f.gif" beside "f.gif.tiff" would make seven.
    EXPECT_EQ(files().size(), 6);
}

// PNG and JPEG are chosen by the name's ending and hold the view at its size, the red body at
// the centre (JPEG within its loss), the corner black.
TEST_F(ExportPrintTest, ExportWritesPngAndJpegByTheEnding) {
    // The tolerance is per colour channel. For JPEG's 12 the centre needs red of at least 243 and
    // green plus blue of at most 24, and the corner's three channels may add up to 36; PNG has no
    // loss, so its 0 demands exact colours.
    const struct {
        const char* name;
        const char* format;
        int tolerance;
    } cases[] = {{"picture.png", "png", 0}, {"picture.jpg", "jpeg", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.fileAnswers.push_back(path(c.name));
        dialogs.choiceAnswers.push_back(0);
        controller->menus().menuExportView->trigger();
        QImageReader reader(path(c.name));
        // The format has to be asked before read(): once the only image has been read,
        // QImageReader reports an empty format.
        EXPECT_EQ(reader.format(), c.format);
        const QImage image = reader.read();
        ASSERT_EQ(image.size(), QSize(640, 480));
        const QColor centre = image.pixelColor(320, 240), corner = image.pixelColor(5, 5);
        EXPECT_GE(centre.red(), 255 - c.tolerance);
        EXPECT_LE(centre.green() + centre.blue(), 2 * c.tolerance);
        EXPECT_LE(corner.red() + corner.green() + corner.blue(), 3 * c.tolerance);
    }
}

TEST_F(ExportPrintTest, CancellingTheExportPanelOrTheSizeWritesNothing) {
    dialogs.fileAnswers.push_back(std::nullopt);
    controller->menus().menuExportView->trigger();
    EXPECT_TRUE(dialogs.choices.empty()) << "no size is asked for a cancelled panel";
    // Here the name is already chosen when the size is cancelled, so this also catches an export
    // that creates its file too early.
    dialogs.fileAnswers.push_back(path("picture.png"));
    dialogs.choiceAnswers.push_back(std::nullopt);
    controller->menus().menuExportView->trigger();
    EXPECT_TRUE(files().isEmpty());
    // Cancelling is not a failure and must not be reported as one.
    EXPECT_TRUE(dialogs.alerts.empty());
}

// The larger sizes keep the view's aspect ratio and are drawn off-screen: the picture is the
// view's, scaled, and the view on screen draws at its own size again afterwards.
TEST_F(ExportPrintTest, ALargerSizeIsDrawnOffScreenAtThatSize) {
    dialogs.fileAnswers.push_back(path("large.png"));
    // Index 4 is 3840 × 2880, six times the view in each direction. The positions below are those
    // of the view times six: the centre (320, 240) becomes (1920, 1440) and the green body's row
    // 66 becomes 396.
    dialogs.choiceAnswers.push_back(4);
    controller->menus().menuExportView->trigger();
    ASSERT_EQ(dialogs.choices.size(), 1u);
    EXPECT_EQ(dialogs.choices[0].items,
              QStringList({"640 × 480 (the view's size)", "1280 × 960", "1920 × 1440",
                           "2560 × 1920", "3840 × 2880", "5120 × 3840", "7680 × 5760"}));
    const QImage large(path("large.png"));
    ASSERT_EQ(large.size(), QSize(3840, 2880));
    EXPECT_EQ(large.pixelColor(1920, 1440), QColor(Qt::red));
    EXPECT_EQ(large.pixelColor(30, 30), QColor(Qt::black));
    EXPECT_GT(large.pixelColor(1920, 6 * 66).green(), 40) << "the green body near the top";
    EXPECT_EQ(large.pixelColor(1920, 2880 - 6 * 66), QColor(Qt::black));

    const QImage view = controller->viewWindows().mainViewport()->captureView();
    ASSERT_EQ(view.size(), QSize(640, 480));
    EXPECT_EQ(view.pixelColor(320, 240), QColor(Qt::red));
    EXPECT_GT(view.pixelColor(320, 66).green(), 40);
}

// The grid's lines in an export at six times the view are six times as wide as in the view: their
// pixels grow with the area, not with the length alone as 1-pixel lines would.
TEST_F(ExportPrintTest, LinesInALargeExportAreScaledWithThePicture) {
    mainView().gridEnabled = true;
    // Counts pixels with three equal channels above zero. The black background fails the first
    // condition, and the red and green bodies fail the equality, so the grid is what remains.
    const auto gridPixels = [](const QImage& image) {
        long count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 0 && c.red() == c.green() && c.green() == c.blue();
            }
        return count;
    };
    const long inView = gridPixels(controller->viewWindows().mainViewport()->captureView());
    // Without a real count here the comparison at the end would mean little: with 0 grid pixels in
    // the view, a single one in the export would pass.
    ASSERT_GT(inView, 100);
    dialogs.fileAnswers.push_back(path("large.png"));
    dialogs.choiceAnswers.push_back(4);
    controller->menus().menuExportView->trigger();
    const QImage large(path("large.png"));
    ASSERT_EQ(large.size(), QSize(3840, 2880));
    // Lines six times as long and six times as wide cover about 36 times the pixels, while lines
    // still 1 pixel wide would cover about 6 times. The bound of 25 tells the two apart and leaves
    // room for blended edges.
    EXPECT_GT(gridPixels(large), 25 * inView);
}

// The overlays are in the exported picture, drawn for its size: at twice the view's width the
// red body's label and the scale bar are twice as large.
TEST_F(ExportPrintTest, OverlaysAreExportedAtThePicturesSize) {
    View& view = mainView();
    view.showLabels = view.showScaleBar = view.showTime = view.showAxes = true;
    // The box around the grey to white pixels of a region, top row first.
    struct Box {
        // The starting values are an empty box turned inside out, so the first matching pixel sets
        // all four sides. If nothing matches, right stays -1, which the checks for a drawn label
        // and bar rely on.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };
    const auto grey = [](const QImage& image, QRect region) {
        Box box;
        // QRect's right() and bottom() are the last column and row inside the region, hence <= in
        // both loops.
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Nearly equal channels let blended text edges through and keep out the bodies'
                // colours: pure red differs by 255 between red and green. The bound of 60 drops
                // the faintest edge pixels.
                if (c.red() > 60 && std::abs(c.red() - c.green()) < 24 &&
                    std::abs(c.green() - c.blue()) < 24) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                           std::max(box.bottom, y)};
                }
            }
        return box;
    };
    std::vector<Box> labels, bars;
    for (const auto& [name, choice] : {std::pair{"view.png", 0}, {"double.png", 1}}) {
        SCOPED_TRACE(name);
        dialogs.fileAnswers.push_back(path(name));
        dialogs.choiceAnswers.push_back(choice);
        controller->menus().menuExportView->trigger();
        const QImage image(path(name));
        ASSERT_FALSE(image.isNull());
        const int w = image.width(), h = image.height();
        // Right of the red body, in its band; the scale bar and its label at the bottom left.
        labels.push_back(grey(image, {w / 2, h * 2 / 5, w / 2, h / 5}));
        // For the 640 x 480 picture this is columns 0 to 191 and rows 384 to 479. The regions are
        // fractions of the picture, so the doubled one is searched in the matching place.
        bars.push_back(grey(image, {0, h * 4 / 5, w / 4 + w / 20, h / 5}));
        EXPECT_GE(labels.back().right, 0) << "the label is drawn";
        EXPECT_GE(bars.back().right, 0) << "the scale bar is drawn";
        EXPECT_GT(labels.back().left, w / 2 + w / 10) << "the label is beside the body";
    }
    // The slack is in pixels of the larger picture, since box edges fall on whole pixels: heights
    // of 30 and 61 differ from an exact doubling by 1 and pass.
    const auto twice = [](int big, int small, int slack) {
        return std::abs(big - 2 * small) <= slack;
    };
    EXPECT_TRUE(twice(labels[1].bottom - labels[1].top, labels[0].bottom - labels[0].top, 3));
    EXPECT_TRUE(twice(labels[1].right - labels[1].left, labels[0].right - labels[0].left, 4));
    EXPECT_TRUE(twice(bars[1].right - bars[1].left, bars[0].right - bars[0].left, 4));
    EXPECT_TRUE(twice(labels[1].left, labels[0].left, 4));
}

// The view's own size comes first, followed by the standard widths above the view's width, with
// heights rounded to the nearest pixel: at 3:1, 2560 gives 853 and 5120 gives 1707. For 300 x 2000
// the list ends at 1920 x 12800, because a width of 2560 would need a height of 17067. A view
// wider than the standard widths, or an empty one, gets only its own size.
TEST(PictureSizes, LargerSizesKeepTheAspectRatioWithinTheLargestSide) {
    const struct {
        const char* name;
        QSize view;
        std::vector<QSize> sizes;
    } cases[] = {
        {"wide",
         {1500, 500},
         {{1500, 500}, {1920, 640}, {2560, 853}, {3840, 1280}, {5120, 1707}, {7680, 2560}}},
        {"tall", {300, 2000}, {{300, 2000}, {1280, 8533}, {1920, 12800}}},
        {"wider than all", {8000, 10}, {{8000, 10}}},
        {"empty", {0, 0}, {{0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictureSizes(c.view), c.sizes);
    }
}

TEST_F(ExportPrintTest, AFailedExportIsReportedNamingTheFileAndWaitsForNothing) {
    const QString fifo = path("fifo.tiff");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* name;
        QString path;
        bool reader;
        QString reason;
    };
    // A full disk: written in place on a device that is always full.
    const QStringList links{"full.jpg", "full.png", "full.tiff"};
    // The format follows the ending of the link's name, so the three links take the same device
    // error through the TIFF, PNG and JPEG writers.
    for (const QString& name : links)
        ASSERT_EQ(::symlink("/dev/full", QFile::encodeName(path(name)).constData()), 0);
    const std::vector<Case> cases = {
        {"missing folder", path("no-such-folder/picture.tiff"), false, "No such file or directory"},
        {"full disk, TIFF", path("full.tiff"), false,
         "Error writing TIFF header (No space left on device)"},
        {"full disk, PNG", path("full.png"), false, "No space left on device"},
        {"full disk, JPEG", path("full.jpg"), false, "No space left on device"},
        {"FIFO without a reader", fifo, false, "FIFO has no reader"},
        {"FIFO with a reader", fifo, true,
         "a TIFF file cannot be written to a pipe or a device that cannot seek (Illegal seek)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened without waiting for a writer.
        const int reader =
            c.reader ? ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK) : -1;
        // The count below is for this case alone, so the alert of the case before has to go.
        dialogs.alerts.clear();
        dialogs.fileAnswers.push_back(c.path);
        dialogs.choiceAnswers.push_back(0);
        dialogs.alertAnswers.push_back(0);
        controller->menus().menuExportView->trigger();
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_EQ(dialogs.alerts[0].title, "Save Failed");
        EXPECT_TRUE(dialogs.alerts[0].message.contains(c.path + ": " + c.reason))
            << dialogs.alerts[0].message.toStdString();
        // After a failure the folder holds the three links and nothing else, so neither a partial
        // file nor a replaced link remains. The FIFO is not in the list because QDir names FIFOs
        // only when asked for system files.
        EXPECT_EQ(files(), links);
        if (c.reader) {
            char byte = 0;
            // A read of 0 is the end of the stream: no writer has the FIFO open and no byte is
            // waiting. Leftover data would give 1, and a writer still holding it open would give
            // -1.
            EXPECT_EQ(::read(reader, &byte, 1), 0) << "the reader got part of a picture";
            ::close(reader);
        }
    }
}

TEST_F(ExportPrintTest, PrintingToAPdfFileMakesOnePage) {
    dialogs.printAnswers.push_back(path("print.pdf"));
    controller->menus().menuFilePrint->trigger();
    QFile pdf(path("print.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The last character class keeps out "/Type /Pages", the node of the page tree, which would
    // otherwise be counted as a page.
    const QRegularExpression page(R"(/Type\s*/Page[^s])");
    // Latin-1 turns each byte into one character, so the binary streams in the PDF cannot upset
    // the search.
    EXPECT_EQ(QString::fromLatin1(bytes).count(page), 1);
}

TEST_F(ExportPrintTest, CancellingThePrintDialogPrintsNothing) {
    dialogs.printAnswers.push_back(std::nullopt);
    controller->menus().menuFilePrint->trigger();
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ExportPrintTest, WithNoMainViewWindowNothingIsAsked) {
    controller->viewWindows().closeAll();
    ASSERT_EQ(controller->viewWindows().main(), nullptr);
    controller->menus().menuExportView->trigger();
    controller->menus().menuFilePrint->trigger();
    // No answers are queued in this test: both commands have to stop before they reach a dialog.
    EXPECT_TRUE(dialogs.filePanelTitles.isEmpty());
    EXPECT_TRUE(files().isEmpty());
}
