/*
 * Checks the recorder from the first frame to the finished MP4 file or folder of PNG pictures. A
 * test starts a recorder from settings, adds drawn frames, then finishes or cancels, and reads the
 * result back from disk. The frames go through a queue to a worker, so addFrame can wait for it,
 * and the outcome of the writing is known once finish returns. Failure tests also check that what
 * stood at the target before is still there and that no temporary file remains.
 */
#include "MovieRecorder.h"
#include "FileOutcomeChecks.h"

#include "DecodedMovie.h"
#include "TempDir.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <random>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using gravitas::FileOutcome;

namespace {

const QColor kRed(230, 20, 20);

// A red disc on black, centred, as a body in the middle of the view.
QImage bodyFrame(QSize size) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    // The radius is a quarter of the shorter side, 30 for 160 by 120, so the disc covers the
    // centre and stays clear of the corners at any of the sizes used.
    const int r = std::min(size.width(), size.height()) / 4;
    painter.drawEllipse(QPoint(size.width() / 2, size.height() / 2), r, r);
    return image;
}

// Near the colour, as lossy coding leaves it.
bool near(QColor seen, QColor wanted) {
    // 40 levels a channel absorb the coding loss yet cannot confuse the two colours, whose reds
    // are 230 apart.
    return std::abs(seen.red() - wanted.red()) < 40 &&
           std::abs(seen.green() - wanted.green()) < 40 &&
           std::abs(seen.blue() - wanted.blue()) < 40;
}

// The centre and a corner are looked up from the image's own size, so the check also holds for a
// frame that was scaled.
void expectBodyPicture(const QImage& image) {
    EXPECT_TRUE(near(image.pixelColor(image.width() / 2, image.height() / 2), kRed))
        << "centre "
        << image.pixelColor(image.width() / 2, image.height() / 2).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(1, 1), Qt::black));
}

// The format is left at its default, which the callers rely on being MP4.
MovieSettings mp4(const std::string& path, QSize size) {
    MovieSettings settings;
    settings.path = path;
    settings.size = size;
    settings.framesPerSecond = 25;
    settings.whenFull = FrameQueue::WhenFull::Wait; // every frame counted
    return settings;
}

MovieSettings pngSequence(const std::string& path, QSize size) {
    MovieSettings settings = mp4(path, size);
    settings.format = MovieSettings::Format::PngSequence;
    return settings;
}

std::unique_ptr<MovieRecorder> started(const MovieSettings& settings) {
    FileOutcome opened;
    std::unique_ptr<MovieRecorder> recorder = MovieRecorder::start(settings, opened);
    // An ASSERT cannot be used in a function that returns a value, so a failed start is reported
    // here and each caller asserts the pointer before using it.
    EXPECT_TRUE(recorder) << opened.error();
    return recorder;
}

} // namespace

TEST(MovieRecorder, FiftyFramesDecodeBackAsFiftyFramesOfTheBody) {
    const TempDir dir;
    const std::string path = dir.file("orbit.mp4");
    auto recorder = started(mp4(path, {160, 120}));
    ASSERT_TRUE(recorder);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(recorder->addFrame(bodyFrame({160, 120})));
    // The file is decoded only after finish, which waits for the queued frames to be written and
    // puts the movie at its path.
    EXPECT_TRUE(succeeded(recorder->finish()));
    EXPECT_EQ(recorder->framesAdded(), 50u);

    const DecodedMovie movie = decodeMovie(path);
    ASSERT_EQ(movie.error, "");
    EXPECT_EQ(movie.codec, "h264");
    ASSERT_EQ(movie.frames.size(), 50u);
    for (const QImage& frame : {movie.frames.front(), movie.frames.back()}) {
        EXPECT_EQ(frame.size(), QSize(160, 120));
        expectBodyPicture(frame);
    }
    EXPECT_EQ(dir.listing(), "orbit.mp4 ") << "no temporary is left beside it";
}

// H.264 needs even sides: an odd view records at the even size below, and frames of another
// size (the view resized while recording) are scaled to it.
TEST(MovieRecorder, AnOddSizeRecordsAtTheEvenSizeBelowAndOtherSizesAreScaled) {
    const TempDir dir;
    const std::string path = dir.file("odd.mp4");
    auto recorder = started(mp4(path, {161, 101}));
    ASSERT_TRUE(recorder);
    // The recorder's settings hold the size really used, not the one asked for: 161 by 101 becomes
    // 160 by 100.
    EXPECT_EQ(recorder->settings().size, QSize(160, 100));
    ASSERT_TRUE(recorder->addFrame(bodyFrame({161, 101})));
    // About twice the starting size, and the next frame about half, so scaling is tried in both
    // directions.
    ASSERT_TRUE(recorder->addFrame(bodyFrame({323, 203})));
    ASSERT_TRUE(recorder->addFrame(bodyFrame({81, 51})));
    EXPECT_TRUE(succeeded(recorder->finish()));

    const DecodedMovie movie = decodeMovie(path);
    ASSERT_EQ(movie.frames.size(), 3u) << movie.error;
    for (const QImage& frame : movie.frames) {
        EXPECT_EQ(frame.size(), QSize(160, 100));
        expectBodyPicture(frame);
    }
}

// Pixels that end where readable memory ends: the page after them cannot be read.
class PixelsBeforeAGuardPage {
public:
    explicit PixelsBeforeAGuardPage(std::size_t bytes) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        // Rounds up to whole pages, since protection works by the page. With 4096-byte pages,
        // 57600 bytes need 15 pages, or 61440 bytes; the pixels then start at offset 3840 and end
        // exactly at the guard.
        readable_ = (bytes + page - 1) / page * page;
        mapped_ = readable_ + page;
        void* region =
            ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure by MAP_FAILED, not null. Returning here leaves region_ null, so the
        // destructor has nothing to unmap.
        if (region == MAP_FAILED)
            return;
        region_ = static_cast<uchar*>(region);
        // If the protection fails, pixels_ stays null but region_ is set, so the mapping is still
        // released.
        if (::mprotect(region_ + readable_, page, PROT_NONE) == 0)
            pixels_ = region_ + readable_ - bytes;
    }
    ~PixelsBeforeAGuardPage() {
        if (region_)
            ::munmap(region_, mapped_);
    }
    // A copy would unmap the same region a second time.
    PixelsBeforeAGuardPage(const PixelsBeforeAGuardPage&) = delete;
    PixelsBeforeAGuardPage& operator=(const PixelsBeforeAGuardPage&) = delete;

    // Null when the guard could not be set up.
    uchar* pixels() const { return pixels_; }

private:
    uchar* region_ = nullptr;
    uchar* pixels_ = nullptr;
    // The length before the guard page, in whole pages; mapped_ counts the guard page as well, as
    // munmap needs the full length.
    std::size_t readable_ = 0;
    std::size_t mapped_ = 0;
};

// The scaler's vector code reads a row in blocks that run past its end (FFmpeg asks for padded
// input), past the last row too: a frame whose pixels end at the end of readable memory, as a
// large picture can, is recorded all the same.
TEST(MovieRecorder, AFrameEndingWhereReadableMemoryEndsIsRecorded) {
    const QSize size(160, 120);
    const QImage drawn = bodyFrame(size);
    // A row takes 160 * 3 = 480 bytes, a multiple of four, so there is no row padding and the last
    // pixel itself touches the guard page.
    const auto bytes = static_cast<std::size_t>(drawn.sizeInBytes());
    const PixelsBeforeAGuardPage memory(bytes);
    ASSERT_NE(memory.pixels(), nullptr);
    std::memcpy(memory.pixels(), drawn.constBits(), bytes);
    const TempDir dir;
    const std::string path = dir.file("edge.mp4");
    {
        // This QImage uses the mapped pixels without copying or owning them. The inner block ends
        // the frame and the recorder while the mapping, declared outside it, still exists.
        const QImage frame(memory.pixels(), size.width(), size.height(), drawn.bytesPerLine(),
                           QImage::Format_RGB888);
        auto recorder = started(mp4(path, size));
        ASSERT_TRUE(recorder);
        ASSERT_TRUE(recorder->addFrame(frame));
        EXPECT_TRUE(succeeded(recorder->finish()));
    }
    const DecodedMovie movie = decodeMovie(path);
    ASSERT_EQ(movie.frames.size(), 1u) << movie.error;
    expectBodyPicture(movie.frames.front());
}

TEST(MovieRecorder, WaitingForTheEncoderLosesNoFrame) {
    const TempDir dir;
    MovieSettings settings = mp4(dir.file("steps.mp4"), {64, 48});
    settings.whenFull = FrameQueue::WhenFull::Wait;
    // With one place in the queue, the producer soon runs into the limit and has to wait; 40
    // frames in the file show that none was lost.
    settings.queueLength = 1;
    auto recorder = started(settings);
    ASSERT_TRUE(recorder);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(recorder->addFrame(bodyFrame({64, 48})));
    EXPECT_TRUE(succeeded(recorder->finish()));
    EXPECT_EQ(recorder->framesDropped(), 0u);
    EXPECT_EQ(decodeMovie(settings.path).frames.size(), 40u);
}

TEST(MovieRecorder, APngSequenceFillsTheEmptyFolderWithNumberedFrames) {
    const TempDir dir;
    const std::string folder = dir.file("frames");
    std::filesystem::create_directory(folder);
    auto recorder = started(pngSequence(folder, {61, 41}));
    ASSERT_TRUE(recorder);
    // PNG pictures keep the odd size of 61 by 41, where an MP4 would be cut to even sides. The
    // third frame is twice as large and is scaled to the size set at the start.
    for (const QSize size : {QSize(61, 41), QSize(61, 41), QSize(122, 82)})
        ASSERT_TRUE(recorder->addFrame(bodyFrame(size)));
    EXPECT_TRUE(succeeded(recorder->finish()));

    EXPECT_EQ(dir.listing(), "frames ");
    for (const char* name : {"frame-000001.png", "frame-000002.png", "frame-000003.png"}) {
        SCOPED_TRACE(name);
        const QImage frame(QString::fromStdString(folder + "/" + name));
        ASSERT_EQ(frame.size(), QSize(61, 41));
        expectBodyPicture(frame);
    }
    // Numbers start at 1 and follow the frames, so three frames must not leave a fourth file.
    EXPECT_FALSE(std::filesystem::exists(folder + "/frame-000004.png"));
}

// A recording that is cancelled, or stopped before its first frame, leaves what was there.
TEST(MovieRecorder, AnUnfinishedRecordingLeavesTheTargetAsItWas) {
    struct Case {
        const char* name;
        MovieSettings::Format format;
        int frames;
        bool cancel;
    };
    for (const Case& c :
         {Case{"cancelled movie", MovieSettings::Format::Mp4, 5, true},
          Case{"movie without frames", MovieSettings::Format::Mp4, 0, false},
          Case{"cancelled sequence", MovieSettings::Format::PngSequence, 5, true},
          Case{"sequence without frames", MovieSettings::Format::PngSequence, 0, false}}) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const bool mp4File = c.format == MovieSettings::Format::Mp4;
        const std::string path = dir.file(mp4File ? "kept.mp4" : "kept");
        // Each format gets a target that it accepts: a movie may replace an existing file, but a
        // sequence needs a folder that is empty.
        if (mp4File)
            writeFile(path, "an earlier movie");
        else
            std::filesystem::create_directory(path);
        MovieSettings settings = mp4(path, {64, 48});
        settings.format = c.format;
        auto recorder = started(settings);
        ASSERT_TRUE(recorder);
        for (int i = 0; i < c.frames; ++i)
            recorder->addFrame(bodyFrame({64, 48}));
        if (c.cancel)
            recorder->cancel();
        else
            EXPECT_TRUE(failedWith(recorder->finish(), path + ": no frames were recorded"));
        EXPECT_EQ(dir.listing(), mp4File ? "kept.mp4 " : "kept ");
        if (mp4File)
            EXPECT_EQ(readFile(path), "an earlier movie");
        else
            EXPECT_TRUE(std::filesystem::is_empty(path));
    }
}

TEST(MovieRecorder, RefusesTargetsItCannotWriteBeforeTakingAFrame) {
    const TempDir dir;
    const std::string fifo = dir.file("pipe.mp4");
    // Opening a FIFO for writing normally waits until someone reads it, so a start that simply
    // opened this target could hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string full = dir.file("full");
    std::filesystem::create_directory(full);
    writeFile(full + "/mine.png", "a picture of the user's");
    writeFile(dir.file("file"), "a file");
    struct Case {
        const char* name;
        MovieSettings settings;
        const char* reason;
    };
    // A height of 1 rounds down to the even height 0, hence too small. The reasons are fragments
    // of the message; the missing folder's is the start of the system's own error text.
    const Case cases[] = {
        {"MP4 into a FIFO", mp4(fifo, {64, 48}), "not a regular file"},
        {"MP4 onto a folder", mp4(full, {64, 48}), "not a regular file"},
        {"MP4 in a missing folder", mp4(dir.file("none/m.mp4"), {64, 48}), "No such file"},
        {"MP4 of one pixel's height", mp4(dir.file("m.mp4"), {64, 1}), "too small"},
        {"sequence into a folder with files", pngSequence(full, {64, 48}), "not empty"},
        {"sequence onto a file", pngSequence(dir.file("file"), {64, 48}), "not a folder"},
        {"sequence of no size", pngSequence(dir.file("s"), {0, 48}), "too small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileOutcome opened;
        EXPECT_EQ(MovieRecorder::start(c.settings, opened), nullptr);
        EXPECT_FALSE(opened.ok());
        const std::string& error = opened.error();
        EXPECT_TRUE(error.starts_with(c.settings.path + ": ")) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The listing is the same as before the refused starts: neither m.mp4 nor the folders none and
    // s were created.
    EXPECT_EQ(dir.listing(), "file full pipe.mp4 ");
    EXPECT_EQ(readFile(full + "/mine.png"), "a picture of the user's");
}

// A disk that fills during the recording (here a limit on the size of a file): the worker stops,
// a producer that waits for it is let go, and the movie's earlier file is kept.
TEST(MovieRecorder, AFailedWriteEndsTheRecordingAndKeepsTheEarlierFile) {
    const TempDir dir;
    const std::string path = dir.file("full.mp4");
    writeFile(path, "an earlier movie");
    // The seed is fixed, so each run records the same picture. Noise compresses badly, so the
    // movie soon outgrows the limit set below.
    std::mt19937 random(23);
    QImage noise(320, 240, QImage::Format_RGB888);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.bytesPerLine(); ++x)
            noise.scanLine(y)[x] = static_cast<uchar>(random());

    MovieSettings settings = mp4(path, noise.size());
    settings.queueLength = 1;
    struct Limit {
        rlimit before{};
        Limit() {
            // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
            // signal ignored, the write fails with the error "File too large" instead, which the
            // recorder can report.
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &before);
            // Lowers the soft limit to 64 KiB and leaves the hard one alone, so the destructor can
            // raise the soft limit again without privileges.
            const rlimit small{64 * 1024, before.rlim_max};
            setrlimit(RLIMIT_FSIZE, &small);
        }
        // Runs on an early return from a failed ASSERT too, so the limit does not reach later
        // tests. The recorder is declared after this object and is therefore destroyed first,
        // still under the limit.
        ~Limit() {
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, SIG_DFL);
        }
    } limit;
    auto recorder = started(settings);
    ASSERT_TRUE(recorder);
    int taken = 0;
    // The failure happens on the worker, so some frames are taken before addFrame returns false.
    // The bound ends the loop even if no write ever fails.
    while (taken < 10'000 && recorder->addFrame(noise))
        ++taken;
    EXPECT_TRUE(recorder->failed());
    EXPECT_GT(taken, 0);
    // The write error met by the worker during the recording is returned here, with the movie's
    // path in front.
    const FileOutcome finished = recorder->finish();
    EXPECT_FALSE(finished.ok());
    const std::string& error = finished.error();
    EXPECT_TRUE(error.starts_with(path + ": ")) << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(readFile(path), "an earlier movie");
    EXPECT_EQ(dir.listing(), "full.mp4 ");
}
