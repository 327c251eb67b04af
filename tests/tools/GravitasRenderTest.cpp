// gravitas-render run as a user runs it, with no display: DISPLAY and WAYLAND_DISPLAY are unset
// for every run.

#include "ChildWrites.h"
#include "DecodedMovie.h"
#include "ShellCommand.h"
#include "TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kDocument = GRAVITAS_TEST_DATA "/render/orbits.nbs";
const std::string kNoViews = GRAVITAS_TEST_DATA "/render/no-views.nbs";

std::string commandLine(const std::vector<std::string>& args) {
    std::string command = "exec env -u DISPLAY -u WAYLAND_DISPLAY GALLIUM_DRIVER=llvmpipe " +
                          shellQuoted(GRAVITAS_RENDER);
    for (const std::string& a : args)
        command += " " + shellQuoted(a);
    return command;
}

CommandOutcome render(const TempDir& dir, const std::vector<std::string>& args) {
    return runCommand(dir, commandLine(args));
}

std::vector<std::string> framesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // A directory is read in no particular order; the zero-padded frame numbers make sorting by
    // name the same as sorting by number.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GravitasRender, MovieHasAFrameAtTheStartAndOneEveryKSteps) {
    const struct {
        const char* name;
        std::string steps, every, size;
        std::size_t frames;
        QSize frameSize;
    } cases[] = {
        {"100 steps every 5", "100", "5", "320x240", 21, {320, 240}},
        {"odd size rounds down to even", "7", "5", "161x121", 2, {160, 120}},
        {"no steps: the start alone", "0", "1", "64x48", 1, {64, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string movie = dir.file("orbits.mp4");
        const CommandOutcome r = render(dir, {"--steps", c.steps, "--every", c.every, "--size",
                                              c.size, "--out", movie, kDocument});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(dir.listing(), "orbits.mp4 ");
        const DecodedMovie decoded = decodeMovie(movie);
        ASSERT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.codec, "h264");
        ASSERT_EQ(decoded.frames.size(), c.frames);
        for (const QImage& frame : decoded.frames)
            EXPECT_EQ(frame.size(), c.frameSize);
    }
}

// The first view at its window's size by default; another by name, at any size.
TEST(GravitasRender, PicturesGoIntoANewOrEmptyFolder) {
    TempDir dir;
    const std::string made = dir.file("front") + "/";
    CommandOutcome r = render(dir, {"--steps", "10", "--every", "5", "--out", made, kDocument});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(framesIn(made), (std::vector<std::string>{"frame-000001.png", "frame-000002.png",
                                                        "frame-000003.png"}));
    EXPECT_EQ(QImage(QString::fromStdString(made + "frame-000001.png")).size(), QSize(320, 240));

    const std::string empty = dir.file("above") + "/";
    std::filesystem::create_directory(empty);
    r = render(dir, {"--view", "Above", "--size", "101x75", "--out", empty, kDocument});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(framesIn(empty), std::vector<std::string>{"frame-000001.png"});
    const QImage above(QString::fromStdString(empty + "frame-000001.png"));
    EXPECT_EQ(above.size(), QSize(101, 75));
    // The sun, unlit while selected in the first view, is lit here: not its flat colour.
    EXPECT_NE(above.pixel(50, 37),
              QImage(QString::fromStdString(made + "frame-000001.png")).pixel(160, 120));
    EXPECT_EQ(dir.listing(), "above front ");
}

TEST(GravitasRender, BadUsageExitsTwoWithTheUsage) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"no document", {"--out", "m.mp4"}, "no document given"},
        {"no output", {kDocument}, "no output given"},
        {"two documents", {"--out", "m.mp4", kDocument, kDocument}, "only one document"},
        {"every 0", {"--every", "0", "--out", "m.mp4", kDocument}, "--every needs a whole number"},
        {"negative steps", {"--steps", "-1", "--out", "m.mp4", kDocument}, "--steps needs"},
        {"size without x", {"--size", "640", "--out", "m.mp4", kDocument}, "--size needs"},
        {"size of zero", {"--size", "0x480", "--out", "m.mp4", kDocument}, "--size needs"},
        {"size with a sign", {"--size", "+640x480", "--out", "m.mp4", kDocument}, "--size needs"},
        {"one pixel wide movie",
         {"--size", "1x480", "--out", "m.mp4", kDocument},
         "too small; give a larger --size"},
        {"larger than drawn here",
         {"--size", "100000x100", "--out", "m.mp4", kDocument},
         "are larger than"},
        {"fps 0", {"--fps", "0", "--out", "m.mp4", kDocument}, "--fps needs"},
        {"257 threads",
         {"--threads", "257", "--out", "m.mp4", kDocument},
         "--threads needs a whole number from 1 to 256, not \"257\""},
        {"40000 threads",
         {"--threads", "40000", "--out", "m.mp4", kDocument},
         "--threads needs a whole number from 1 to 256, not \"40000\""},
        {"value missing", {kDocument, "--out"}, "option --out needs a value"},
        {"empty output", {"--out=", kDocument}, "--out needs a file or folder name"},
        {"unknown option", {"--frames", "3", kDocument}, "unknown option --frames"},
        {"unknown overlay",
         {"--overlays", "grid", "--out", "m.mp4", kDocument},
         "--overlays needs"},
        {"overlay list with an empty item",
         {"--overlays", "time,", "--out", "m.mp4", kDocument},
         "--overlays needs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const CommandOutcome r = render(dir, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("gravitas-render: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("\nUsage: gravitas-render"), std::string::npos) << r.err;
        EXPECT_EQ(dir.listing(), "");
    }
}

// The overlays asked for are drawn over every frame, sized to the frame: the time's text at the
// top left is twice as wide in a frame twice the size. Without the option the view's own
// overlays are drawn (this document's view shows none).
TEST(GravitasRender, OverlaysAreDrawnAtTheFramesSize) {
    // The width of what the overlays changed in the frame's top left quarter: the time's text.
    const auto textWidth = [](const QImage& overlaid, const QImage& bare) {
        int left = overlaid.width(), right = -1;
        for (int y = 0; y < overlaid.height() / 4; ++y)
            for (int x = 0; x < overlaid.width() / 2; ++x)
                if (overlaid.pixel(x, y) != bare.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right < 0 ? 0 : right - left + 1;
    };
    std::vector<int> widths;
    for (const char* size : {"480x360", "960x720"}) {
        SCOPED_TRACE(size);
        TempDir dir;
        const std::string with = dir.file("with") + "/";
        const std::string plain = dir.file("plain") + "/";
        const std::string none = dir.file("none") + "/";
        for (const auto& [out, extra] :
             {std::pair{with, std::vector<std::string>{"--overlays", "time,scale-bar"}},
              {plain, std::vector<std::string>{}},
              {none, std::vector<std::string>{"--overlays", "none"}}}) {
            std::vector<std::string> args = extra;
            args.insert(args.end(), {"--steps", "10", "--every", "10", "--size", size, "--out", out,
                                     kDocument});
            const CommandOutcome r = render(dir, args);
            ASSERT_EQ(r.status, 0) << r.err;
        }
        for (const char* frame : {"frame-000001.png", "frame-000002.png"}) {
            const QImage overlaid(QString::fromStdString(with + frame));
            const QImage bare(QString::fromStdString(plain + frame));
            EXPECT_EQ(QImage(QString::fromStdString(none + frame)), bare);
            EXPECT_GT(textWidth(overlaid, bare), 0);
        }
        widths.push_back(textWidth(QImage(QString::fromStdString(with + "frame-000001.png")),
                                   QImage(QString::fromStdString(plain + "frame-000001.png"))));
    }
    EXPECT_NEAR(widths[1], 2 * widths[0], 8) << widths[1] << " vs " << widths[0];
}

// The default size is the stored window's, whatever a document stores there.
TEST(GravitasRender, AStoredWindowBeyondAnyFrameAsksForAnotherSize) {
    TempDir dir;
    std::string text = readFile(kDocument);
    const std::string width = "<integer>320</integer>";
    text.replace(text.find(width), width.size(), "<integer>2147483647</integer>");
    const std::string document = dir.file("wide.nbs");
    writeFile(document, text);
    CommandOutcome r = render(dir, {"--out", dir.file("m.mp4"), document});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("give a smaller --size"), std::string::npos) << r.err;
    r = render(dir, {"--size", "64x48", "--out", dir.file("m.mp4"), document});
    EXPECT_EQ(r.status, 0) << r.err;
}

// Values that are not finite are kept and filmed, after a notice.
TEST(GravitasRender, ValuesThatAreNotFiniteAreNoticedAndFilmed) {
    TempDir dir;
    std::string text = readFile(kDocument);
    // The masses of the first two bodies.
    for (std::size_t at = 0, i = 0; i < 2; ++i) {
        at = text.find("<real>", text.find("<key>Mass</key>", at)) + 6;
        text.replace(at, text.find('<', at) - at, "nan");
    }
    const std::string document = dir.file("nan.nbs");
    writeFile(document, text);
    const std::string frames = dir.file("frames") + "/";
    const CommandOutcome r =
        render(dir, {"--steps", "1", "--size", "64x48", "--out", frames, document});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "gravitas-render: " + document +
                         ": body “Sun” has a mass that is not a number (nan); 1 other value is not "
                         "finite either\n");
    EXPECT_EQ(framesIn(frames).size(), 2u);
}

// What cannot be filmed or written exits 1 with the reason and leaves every file as it was.
TEST(GravitasRender, UnfilmableDocumentsAndUnwritableOutputsExitOne) {
    TempDir dir;
    const std::string copy = dir.file("orbits.nbs");
    std::filesystem::copy_file(kDocument, copy);
    const std::string full = dir.file("full") + "/";
    std::filesystem::create_directory(full);
    writeFile(full + "keep.txt", "mine");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"no views", {"--out", dir.file("m.mp4"), kNoViews}, "the document has no views to film"},
        {"no view of that name",
         {"--view", "Side", "--out", dir.file("m.mp4"), kDocument},
         "no view is named \"Side\""},
        {"missing document", {"--out", dir.file("m.mp4"), dir.file("none.nbs")}, "none.nbs"},
        {"movie over the document",
         {"--out", copy, copy},
         "the movie would write over the document being filmed"},
        {"folder not empty", {"--out", full, kDocument}, "the folder is not empty"},
        {"folder in a missing folder",
         {"--out", dir.file("none/frames/"), kDocument},
         "No such file or directory"},
        {"movie into a folder", {"--out", dir.file("full"), kDocument}, "full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandOutcome r = render(dir, c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("gravitas-render: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Usage:"), std::string::npos) << r.err;
        EXPECT_EQ(dir.listing(), "full orbits.nbs ");
        EXPECT_EQ(readFile(copy), readFile(kDocument));
        EXPECT_EQ(framesIn(full), std::vector<std::string>{"keep.txt"});
    }
}

TEST(GravitasRender, HelpAndVersion) {
    TempDir dir;
    CommandOutcome r = render(dir, {"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: gravitas-render", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--every K"), std::string::npos);
    r = render(dir, {"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "gravitas-render " GRAVITAS_VERSION "\n");
}

// Stopped while it films by any of the signals that end a tool, the run removes its temporary
// and leaves an existing movie or folder as it was.
TEST(GravitasRender, EndingSignalsLeaveTheExistingTargetAndNoTemporary) {
    const struct {
        int signal;
        bool frames;
    } cases[] = {{SIGTERM, false}, {SIGHUP, true}, {SIGQUIT, false}, {SIGINT, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.frames ? ", frames" : ", movie"));
        TempDir dir;
        const std::string movie = dir.file("orbits.mp4");
        const std::string frames = dir.file("frames");
        if (c.frames)
            std::filesystem::create_directory(frames);
        else
            writeFile(movie, "an older movie");
        const std::string command = commandLine({"--steps", "100000000", "--size", "64x48", "--out",
                                                 c.frames ? frames + "/" : movie, kDocument});
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Filming has begun once the runner holds a file in the folder open: the movie's
        // temporary, or the frames' temporary folder.
        int status = 0;
        ASSERT_TRUE(waitUntilChildWritesIn(child, dir.path().string(), status))
            << "the runner never began its movie";
        ASSERT_EQ(::kill(child, c.signal), 0);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        if (c.frames) {
            EXPECT_EQ(dir.listing(), "frames ");
            EXPECT_TRUE(framesIn(frames).empty());
        } else {
            EXPECT_EQ(dir.listing(), "orbits.mp4 ");
            EXPECT_EQ(readFile(movie), "an older movie");
        }
    }
}

// A tmpfs of 64 KiB mounted on `folder` while it lives, where this user may mount (root).
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder) : folder_(folder) {
        std::filesystem::create_directory(folder);
        mounted_ = ::geteuid() == 0 &&
                   ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

// A disk that fills while frames are written (a full tmpfs where one can be mounted, and a limit
// on the size of a file, which fails a write as a full disk does) stops the run with the frame
// named and the reason, and leaves the target as it was: no frame of 0 bytes, no temporary.
TEST(GravitasRender, AWriteThatFailsStopsTheRunAndLeavesTheTarget) {
    const struct {
        const char* name;
        bool frames, smallDisk;
        std::string reason;
    } cases[] = {
        {"frames, file size limit", true, false, "File too large"},
        {"movie, file size limit", false, false, "File too large"},
        {"frames, full disk", true, true, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const SmallDisk disk(dir.file("disk"));
        if (c.smallDisk && !disk.mounted()) {
            std::printf("skipped \"%s\": a tmpfs cannot be mounted here\n", c.name);
            continue;
        }
        const std::string movie = dir.file("disk/orbits.mp4");
        const std::string frames = dir.file("disk/frames");
        if (c.frames)
            std::filesystem::create_directory(frames);
        else
            writeFile(movie, "an older movie");
        const std::string out = c.frames ? frames + "/" : movie;
        // The limit, one block, is below any frame; its signal is ignored so that the write
        // fails instead.
        const std::string limit = c.smallDisk ? "" : "trap '' XFSZ; ulimit -f 1; ";
        const CommandOutcome r =
            runCommand(dir, limit + commandLine({"--steps", "200", "--out", out, kDocument}));
        EXPECT_EQ(r.status, 1) << r.err;
        const std::string failure = "gravitas-render: " + out + ": ";
        EXPECT_EQ(r.err.find(failure + (c.frames ? "frame-0" : "")), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason + "\n"), std::string::npos) << r.err;
        if (c.frames) {
            EXPECT_EQ(framesIn(dir.file("disk")), std::vector<std::string>{"frames"});
            EXPECT_TRUE(framesIn(frames).empty());
        } else {
            EXPECT_EQ(framesIn(dir.file("disk")), std::vector<std::string>{"orbits.mp4"});
            EXPECT_EQ(readFile(movie), "an older movie");
        }
    }
}

// A link, dangling or not, is followed: the frames' folder is made where it points when that
// folder exists, and refused with the link named when it does not; nothing is made in the
// current folder.
TEST(GravitasRender, FramesThroughALinkGoWhereItPoints) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    std::filesystem::create_directory_symlink(dir.file("real/frames"), dir.file("good"));
    std::filesystem::create_directory_symlink(dir.file("none/frames"), dir.file("bad"));
    CommandOutcome r = runCommand(dir, "cd " + shellQuoted(dir.path().string()) + " && " +
                                           commandLine({"--out", "bad/", kDocument}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "gravitas-render: bad points into a missing folder\n");
    EXPECT_EQ(dir.listing(), "bad good real ");
    EXPECT_TRUE(framesIn(dir.file("real")).empty());
    r = runCommand(dir, "cd " + shellQuoted(dir.path().string()) + " && " +
                            commandLine({"--out", "good/", kDocument}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(framesIn(dir.file("real/frames")), std::vector<std::string>{"frame-000001.png"});
    EXPECT_EQ(dir.listing(), "bad good real ");
}

} // namespace
