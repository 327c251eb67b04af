#include "AppFixture.h"

#include "DecodedMovie.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "MovieDialog.h"
#include "MovieRecording.h"
#include "RunLoop.h"
#include "View.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace gravitas;

namespace {
constexpr int kMp4 = 0, kPngs = 1;
constexpr int kWallTime = 0, kEveryStep = 1, kEveryTenSteps = 2;
} // namespace

class MovieRecordingTest : public AppTest {
protected:
    // A view without grid showing a large red body at the centre, selected so that it is drawn
    // unlit in its exact colour.
    void SetUp() override {
        AppTest::SetUp();
        leaveDesignMode();
        setViewSize({640, 480});
        mainView().gridEnabled = false;
        Body& red = addBody("Red");
        red.radius = 50;
        red.color[0] = 1, red.color[1] = 0, red.color[2] = 0;
        mainView().selectedBodyId = red.bodyId;
    }

    void setViewSize(QSize size) {
        mainWindow()->setContentSize(size);
        ASSERT_TRUE(
            waitFor([&] { return controller->viewWindows().mainViewport()->size() == size; }));
    }

    // Record Movie… answered with the format, the pace and the target, at the view's size.
    void record(int format, int pace, const QString& target, QSize size = {}) {
        constexpr int kSteps[] = {0, 1, 10};
        const GravitasGL* view = controller->viewWindows().mainViewport();
        MovieChoice choice;
        choice.format =
            format == kMp4 ? MovieSettings::Format::Mp4 : MovieSettings::Format::PngSequence;
        choice.path = target;
        choice.size = size.isValid() ? size : view->size() * view->devicePixelRatioF();
        choice.everySteps = kSteps[pace];
        dialogs.movieAnswers.push_back(choice);
        controller->menus().menuRecordMovie->trigger();
    }

    MovieRecording& recording() { return controller->movieRecording(); }
    QLabel* indicator() {
        return controller->mainWindow()->findChild<QLabel*>("RecordingIndicator");
    }

    static void expectRedAtCentre(const QImage& frame) {
        const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
        EXPECT_GT(centre.red(), 200) << centre.name().toStdString();
        EXPECT_LT(centre.green() + centre.blue(), 80) << centre.name().toStdString();
        const QColor corner = frame.pixelColor(3, 3);
        EXPECT_LT(corner.red() + corner.green() + corner.blue(), 60);
    }
};

TEST_F(MovieRecordingTest, FiftyStepsMakeAMovieOfFiftyFramesWithTheRecIndicator) {
    record(kMp4, kEveryStep, path("orbit"));
    ASSERT_TRUE(recording().active());
    EXPECT_EQ(dialogs.moviesShown.size(), 1u);
    EXPECT_TRUE(dialogs.filePanelTitles.isEmpty());
    EXPECT_EQ(menus().menuRecordMovie->text(), "S&top Recording");
    ASSERT_TRUE(indicator());
    EXPECT_TRUE(indicator()->isVisible());
    // The first frame is taken at once, then one after each step.
    for (int i = 0; i < 49; ++i)
        controller->session().step();
    EXPECT_EQ(indicator()->text(), "● REC 50 frames");
    controller->menus().menuRecordMovie->trigger();
    EXPECT_FALSE(recording().active());
    EXPECT_FALSE(indicator()->isVisible());
    EXPECT_EQ(menus().menuRecordMovie->text(), "Record &Movie…");

    const DecodedMovie movie = decodeMovie(path("orbit.mp4").toStdString());
    ASSERT_EQ(movie.error, "");
    ASSERT_EQ(movie.frames.size(), 50u);
    for (const QImage& frame : {movie.frames.front(), movie.frames.back()}) {
        EXPECT_EQ(frame.size(), QSize(640, 480));
        expectRedAtCentre(frame);
    }
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{"orbit.mp4"});
}

TEST_F(MovieRecordingTest, AnOddViewRecordsAtTheEvenSizeBelow) {
    setViewSize({321, 241});
    record(kMp4, kEveryStep, path("odd.mp4"));
    ASSERT_TRUE(recording().active());
    controller->session().step();
    controller->menus().menuRecordMovie->trigger();
    const DecodedMovie movie = decodeMovie(path("odd.mp4").toStdString());
    ASSERT_EQ(movie.frames.size(), 2u) << movie.error;
    EXPECT_EQ(movie.frames[0].size(), QSize(320, 240));
    expectRedAtCentre(movie.frames[1]);
}

// In wall time the frames come from the clock, the simulation running or not; a view that has
// not changed gives its last frame again without drawing.
TEST_F(MovieRecordingTest, WallTimeTakesFramesFromTheClockAndRepeatsAnUnchangedView) {
    controller->session()
        .runLoop()
        .refreshAccelerations(); // the last change the stopped world makes
    record(kMp4, kWallTime, path("clock.mp4"));
    ASSERT_TRUE(recording().active());
    ASSERT_TRUE(waitFor([&] { return recording().framesRecorded() >= 2; }));
    const std::uint64_t drawn = controller->viewWindows().mainViewport()->frameCount();
    const std::uint64_t taken = recording().framesRecorded() + recording().framesDropped();
    ASSERT_TRUE(waitFor(
        [&] { return recording().framesRecorded() + recording().framesDropped() >= taken + 3; }));
    // A stray repaint by the window system may come between, not one frame per tick.
    EXPECT_LT(controller->viewWindows().mainViewport()->frameCount() - drawn, 3u);
    EXPECT_EQ(indicator()->text().left(6), "● REC ");
    const std::uint64_t recorded = recording().framesRecorded();
    controller->menus().menuRecordMovie->trigger();
    const DecodedMovie movie = decodeMovie(path("clock.mp4").toStdString());
    ASSERT_EQ(movie.frames.size(), recorded) << movie.error;
    expectRedAtCentre(movie.frames.back());
}

// One dialogue asks everything, offering the view's size and the pace the document keeps; a
// folder that does not exist is made, however deep.
TEST_F(MovieRecordingTest, TheDialogueOffersTheViewAndMakesAMissingFolder) {
    const QString folder = path("new/deeper/frames");
    record(kPngs, kEveryTenSteps, folder);
    ASSERT_EQ(dialogs.moviesShown.size(), 1u);
    EXPECT_EQ(dialogs.moviesShown[0].size, QSize(640, 480));
    EXPECT_EQ(dialogs.moviesShown[0].framesPerSecond, 30);
    EXPECT_EQ(dialogs.moviesShown[0].everySteps, 0);
    ASSERT_TRUE(recording().active());
    for (int i = 0; i < 10; ++i)
        controller->session().step();
    controller->menus().menuRecordMovie->trigger();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              QStringList({"frame-000001.png", "frame-000002.png"}));
    EXPECT_TRUE(dialogs.alerts.empty());

    // The pace chosen is offered next time.
    record(kMp4, kEveryStep, path("next.mp4"));
    ASSERT_EQ(dialogs.moviesShown.size(), 2u);
    EXPECT_EQ(dialogs.moviesShown[1].everySteps, 10);
    controller->menus().menuRecordMovie->trigger();

    // A folder that cannot be made is reported, and nothing records.
    QFile file(path("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    dialogs.alertAnswers.push_back(0);
    record(kPngs, kEveryStep, path("plain/frames"));
    EXPECT_FALSE(recording().active());
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_TRUE(dialogs.alerts[0].message.contains("cannot be made"))
        << dialogs.alerts[0].message.toStdString();
}

// A movie larger than the view is drawn at its own size, not enlarged from the view's picture:
// a body's edge stays sharp.
TEST_F(MovieRecordingTest, AMovieLargerThanTheViewIsDrawnAtItsSize) {
    const QString folder = path("large");
    record(kPngs, kEveryStep, folder, QSize(1280, 960));
    ASSERT_TRUE(recording().active());
    controller->menus().menuRecordMovie->trigger();
    const QImage frame(folder + "/frame-000001.png");
    ASSERT_EQ(frame.size(), QSize(1280, 960));
    expectRedAtCentre(frame);
}

TEST(MovieDialogTest, ShowsAndReturnsTheChoice) {
    MovieChoice initial;
    initial.path = "/tmp/a.mp4";
    initial.size = QSize(800, 600);
    initial.framesPerSecond = 25;
    initial.everySteps = 10;
    MovieDialog dialog(initial, nullptr);
    EXPECT_EQ(dialog.choice(), initial);
    EXPECT_TRUE(dialog.stepsBox()->isEnabled());
    dialog.byTimeButton()->setChecked(true);
    EXPECT_FALSE(dialog.stepsBox()->isEnabled());
    dialog.formatPopUp()->setCurrentIndex(1);
    dialog.pathField()->setText("  /tmp/frames ");
    const MovieChoice chosen = dialog.choice();
    EXPECT_EQ(chosen.format, MovieSettings::Format::PngSequence);
    EXPECT_EQ(chosen.path, "/tmp/frames");
    EXPECT_EQ(chosen.everySteps, 0);
    // No target, no recording.
    dialog.pathField()->clear();
    const auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(MovieRecordingTest, APngSequenceEveryTenStepsFillsTheChosenFolder) {
    const QString folder = path("frames");
    ASSERT_TRUE(QDir().mkdir(folder));
    record(kPngs, kEveryTenSteps, folder);
    ASSERT_TRUE(recording().active());
    for (int i = 0; i < 25; ++i)
        controller->session().step();
    controller->menus().menuRecordMovie->trigger();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              QStringList({"frame-000001.png", "frame-000002.png", "frame-000003.png"}));
    const QImage last(folder + "/frame-000003.png");
    EXPECT_EQ(last.size(), QSize(640, 480));
    expectRedAtCentre(last);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"frames"});
}

// While the simulation runs on the run loop's worker, a frame comes after every tenth step
// exactly, at any update interval and however many steps each update of the window brings; the
// recording holds one frame more than a tenth of its steps.
TEST_F(MovieRecordingTest, EveryTenStepsWhileRunningIsAFrameAfterEachTenthStep) {
    world().timeStep = 0.5; // the elapsed time counts the steps exactly
    for (const int intervalMs : {0, 1, 10, 100}) {
        SCOPED_TRACE(intervalMs);
        const QString folder = path(QString("frames-%1").arg(intervalMs));
        ASSERT_TRUE(QDir().mkdir(folder));
        controller->session().runLoop().setWorldSpeed(float(intervalMs));
        controller->session().run();
        double startedAt = -1.0;
        controller->session().editWorld([&](World& w) {
            startedAt = w.elapsedTime;
            record(kPngs, kEveryTenSteps, folder);
        });
        ASSERT_TRUE(recording().active());
        const auto frames = [&] {
            return recording().framesRecorded() + recording().framesDropped();
        };
        const auto steps = [&] {
            return static_cast<std::uint64_t>((world().elapsedTime - startedAt) / 0.5);
        };
        // Each frame shows the world as the tenth step left it: the update that brings it ends
        // there.
        std::vector<std::uint64_t> stepsAtFrames;
        std::uint64_t framesBefore = frames();
        // Disconnected when it goes, on a failed assertion too.
        const QObject watch;
        QObject::connect(&controller->session().runLoop(), &RunLoop::stepped, &watch, [&] {
            if (frames() != framesBefore)
                stepsAtFrames.push_back(steps());
            framesBefore = frames();
        });
        ASSERT_TRUE(waitFor([&] { return stepsAtFrames.size() >= 3; }))
            << frames() << " frames after " << steps() << " steps";
        controller->session().stop();
        for (const std::uint64_t at : stepsAtFrames)
            EXPECT_EQ(at % 10, 0u) << at;
        const std::uint64_t stepsTaken = steps();
        EXPECT_EQ(frames(), 1 + stepsTaken / 10);
        controller->menus().menuRecordMovie->trigger();
        EXPECT_EQ(std::uint64_t(QDir(folder).entryList(QDir::Files).size()), 1 + stepsTaken / 10);
    }
}

// The encoder falls behind (here it is held on a frame that it writes into a FIFO until the
// test reads it): the simulation waits once the encoder's queue is full, the window goes on
// answering, Stop works, and no frame is lost or dropped.
TEST_F(MovieRecordingTest, ASlowEncoderHoldsTheSimulationBackAndNotTheWindow) {
    const QString folder = path("frames");
    ASSERT_TRUE(QDir().mkdir(folder));
    record(kPngs, kEveryStep, folder);
    ASSERT_TRUE(recording().active());
    // The frames go into a hidden folder beside the target until the recording finishes.
    const QStringList hidden =
        QDir(temp.path()).entryList({".frames.tmp-*"}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(hidden.size(), 1);
    const QByteArray fifo = QFile::encodeName(path(hidden[0] + "/frame-000002.png"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Reads the second frame once released (or, should the window hang, after the timeout).
    std::mutex mutex;
    std::condition_variable releasedChanged;
    bool released = false;
    std::thread reader([&] {
        {
            std::unique_lock lock(mutex);
            releasedChanged.wait_for(lock, std::chrono::milliseconds(kGenerousTimeoutMs),
                                     [&] { return released; });
        }
        const int fd = ::open(fifo.constData(), O_RDONLY | O_CLOEXEC);
        char buffer[4096];
        while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    });
    const auto release = [&] {
        {
            const std::lock_guard lock(mutex);
            released = true;
        }
        releasedChanged.notify_all();
    };

    world().timeStep = 0.5;
    const double startedAt = world().elapsedTime;
    const auto steps = [&] {
        return static_cast<std::uint64_t>((world().elapsedTime - startedAt) / 0.5);
    };
    controller->session().run();
    // The frame being written and a full queue behind it.
    const std::uint64_t held = 2 + MovieRecording::kQueuedFrames;
    EXPECT_TRUE(waitFor([&] { return recording().framesRecorded() >= held; }));
    // Stop works while the simulation waits, and the world stopped where the frames did.
    controller->session().stop();
    EXPECT_FALSE(controller->session().running());
    EXPECT_EQ(recording().framesRecorded(), held);
    EXPECT_EQ(steps(), held - 1);

    controller->session().run();
    release();
    EXPECT_TRUE(waitFor([&] { return recording().framesRecorded() >= 3 * held; }));
    EXPECT_EQ(recording().framesDropped(), 0u);
    // Stopped while running: the simulation goes on, with nothing left to wait for.
    const std::uint64_t recorded = recording().framesRecorded();
    const std::uint64_t stepsRecorded = steps();
    EXPECT_EQ(recorded, 1 + stepsRecorded);
    controller->menus().menuRecordMovie->trigger();
    EXPECT_FALSE(recording().active());
    EXPECT_TRUE(waitFor([&] { return steps() >= stepsRecorded + 100; }));
    controller->session().stop();
    reader.join();
    EXPECT_EQ(std::uint64_t(QDir(folder).entryList(QDir::Files | QDir::System).size()), recorded);
}

// A minimised view is not drawn on the screen, but the recording still draws its frames; once
// the view is closed its last picture stands.
TEST_F(MovieRecordingTest, AMinimisedOrClosedViewStillGivesFrames) {
    const QString folder = path("frames");
    ASSERT_TRUE(QDir().mkdir(folder));
    record(kPngs, kEveryTenSteps, folder);
    mainWindow()->showMinimized();
    ASSERT_TRUE(waitFor([&] { return !controller->viewWindows().mainViewport()->isVisible(); }));
    controller->session().run();
    EXPECT_TRUE(waitFor([&] { return recording().framesRecorded() >= 4; }));
    controller->viewWindows().closeAll();
    ASSERT_EQ(controller->viewWindows().main(), nullptr);
    EXPECT_TRUE(waitFor([&] { return recording().framesRecorded() >= 8; }));
    controller->session().stop();
    controller->menus().menuRecordMovie->trigger();
    const QStringList frames = QDir(folder).entryList(QDir::Files);
    ASSERT_GE(frames.size(), 8);
    for (const QString& frame : {frames[3], frames.back()})
        expectRedAtCentre(QImage(folder + "/" + frame));
}

// A recording that cannot start says why and leaves what was there; a cancelled question
// starts nothing.
TEST_F(MovieRecordingTest, ARefusedOrCancelledRecordingChangesNothing) {
    const QString fifo = path("pipe.mp4");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString full = path("full");
    ASSERT_TRUE(QDir().mkdir(full));
    QFile mine(full + "/mine.txt");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("kept");
    mine.close();
    struct Case {
        const char* name;
        int format;
        QString target;
        const char* reason;
    };
    for (const Case& c : {Case{"MP4 into a FIFO", kMp4, fifo, "not a regular file"},
                          Case{"PNGs into a folder with files", kPngs, full, "not empty"}}) {
        SCOPED_TRACE(c.name);
        dialogs.alerts.clear();
        dialogs.alertAnswers.push_back(0);
        record(c.format, kEveryStep, c.target);
        EXPECT_FALSE(recording().active());
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_EQ(dialogs.alerts[0].title, "Recording Failed");
        EXPECT_TRUE(dialogs.alerts[0].message.contains(c.reason))
            << dialogs.alerts[0].message.toStdString();
        EXPECT_EQ(menus().menuRecordMovie->text(), "Record &Movie…");
    }
    EXPECT_EQ(QDir(full).entryList(QDir::Files), QStringList{"mine.txt"});

    dialogs.movieAnswers = {std::nullopt};
    controller->menus().menuRecordMovie->trigger();
    EXPECT_FALSE(recording().active());
    EXPECT_EQ(QDir(temp.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"full", "pipe.mp4"}));
}

// Without a view the command is off, but a recording in progress can always be stopped; while no
// view is there the last picture stands.
TEST_F(MovieRecordingTest, StopRecordingStaysAvailableWhenTheViewCloses) {
    record(kMp4, kEveryStep, path("closed.mp4"));
    ASSERT_TRUE(recording().active());
    controller->viewWindows().closeAll();
    ASSERT_EQ(controller->viewWindows().main(), nullptr);
    EXPECT_TRUE(menus().menuRecordMovie->isEnabled());
    controller->session().step();
    EXPECT_EQ(recording().framesRecorded(), 2u);
    controller->menus().menuRecordMovie->trigger();
    EXPECT_FALSE(recording().active());
    EXPECT_FALSE(menus().menuRecordMovie->isEnabled());
    const DecodedMovie movie = decodeMovie(path("closed.mp4").toStdString());
    ASSERT_EQ(movie.frames.size(), 2u) << movie.error;
    expectRedAtCentre(movie.frames[1]);
}

// The disk fills while recording (here a limit on the size of a file, which fails a write as a
// full disk does): the next frame finds the encoder stopped, and the recording, not the
// simulation, ends with an alert naming the frame where there is one and the reason; the
// earlier movie is kept, and a partial frames folder is removed.
TEST_F(MovieRecordingTest, AWriteThatFailsWhileRecordingIsReportedAndEndsIt) {
    QFile earlier(path("full.mp4"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier movie");
    earlier.close();
    ASSERT_TRUE(QDir().mkdir(path("frames")));
    struct Limit {
        rlimit before{};
        Limit() {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &before);
            const rlimit small{1024, before.rlim_max};
            setrlimit(RLIMIT_FSIZE, &small);
        }
        ~Limit() {
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, SIG_DFL);
        }
    };
    const struct {
        const char* name;
        int format;
        QString target, failure;
    } cases[] = {
        {"movie", kMp4, path("full.mp4"), path("full.mp4") + ": "},
        {"frames", kPngs, path("frames"), path("frames") + ": frame-000001.png: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.alerts.clear();
        const Limit limit;
        record(c.format, kEveryStep, c.target);
        ASSERT_TRUE(recording().active());
        dialogs.alertAnswers.push_back(0);
        controller->session().run();
        EXPECT_TRUE(waitFor([&] { return !recording().active(); }));
        EXPECT_TRUE(controller->session().running());
        controller->session().stop();
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_EQ(dialogs.alerts[0].title, "Recording Failed");
        EXPECT_TRUE(dialogs.alerts[0].message.contains(c.failure + "File too large"))
            << dialogs.alerts[0].message.toStdString();
        EXPECT_EQ(menus().menuRecordMovie->text(), "Record &Movie…");
        EXPECT_FALSE(indicator()->isVisible());
    }
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "an earlier movie");
    EXPECT_TRUE(
        QDir(path("frames"))
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_EQ(QDir(temp.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"frames", "full.mp4"}));
}
