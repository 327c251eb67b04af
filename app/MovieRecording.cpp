/*
 * Takes pictures of a view and hands them to a recorder, paced by a timer or by a count of
 * simulation steps. start() makes the recorder and takes the first frame; from then on the clock
 * or simulationStepped() leads to takeFrame(), which also refreshes the indicator. A recording
 * runs exactly while recorder_ is set, and ended() clears it both after stop() and after a failure
 * found in takeFrame().
 */
#include "MovieRecording.h"

#include "GravitasGL.h"
#include "ModalPause.h"
#include "MovieRecorder.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <limits>

using gravitas::FileOutcome;

MovieRecording::MovieRecording(std::function<GravitasGL*()> source, QStatusBar& statusBar,
                               QObject* parent)
    : QObject(parent), source_(std::move(source)), indicator_(new QLabel),
      clock_(new QTimer(this)) {
    indicator_->setObjectName("RecordingIndicator");
    indicator_->setStyleSheet("QLabel { color: #d01010; }");
    indicator_->hide();
    // The status bar becomes the label's parent and may delete it first; indicator_ is then null,
    // hence the checks before each later use.
    statusBar.addPermanentWidget(indicator_);
    clock_->setTimerType(Qt::PreciseTimer);
    // The clock goes on ticking while timers are paused; those ticks just take no frame.
    connect(clock_, &QTimer::timeout, this, [this] {
        if (!timersPaused())
            takeFrame();
    });
}

MovieRecording::~MovieRecording() {
    if (recorder_)
        (void)recorder_->finish();
}

FileOutcome MovieRecording::start(MovieSettings settings, int everySteps) {
    settings.whenFull = everySteps > 0 ? FrameQueue::WhenFull::Keep : FrameQueue::WhenFull::Drop;
    settings.queueLength = kQueuedFrames;
    FileOutcome started;
    // On failure recorder_ stays null, so active() is false, and the reason is in started.
    recorder_ = MovieRecorder::start(settings, started);
    if (!recorder_)
        return started;
    everySteps_ = everySteps;
    size_ = settings.size;
    steps_ = 0;
    last_ = {};
    // With no last source, the first frame is fetched afresh and not reused from an earlier
    // recording.
    lastSource_ = nullptr;
    // The interval is in whole milliseconds, 33 for 30 frames a second; the rate must not be 0.
    if (everySteps_ == 0)
        clock_->start(1000 / settings.framesPerSecond);
    if (indicator_)
        indicator_->show();
    // This frame counts as no step: with everySteps 10 the next ones follow steps 10, 20 and 30.
    takeFrame();
    return {};
}

FileOutcome MovieRecording::stop() {
    if (!recorder_)
        return {};
    // The outcome is fetched before ended() destroys the recorder.
    FileOutcome finished = recorder_->finish();
    ended();
    return finished;
}

// Steps are counted only in step mode; the test of everySteps_ also keeps the remainder from
// dividing by 0.
void MovieRecording::simulationStepped() {
    if (recorder_ && everySteps_ > 0 && ++steps_ % std::uint64_t(everySteps_) == 0)
        takeFrame();
}

// True without a recorder, so that a simulation waiting for room is not held up once the recording
// is over.
bool MovieRecording::hasRoom() const {
    return !recorder_ || recorder_->hasRoom();
}

std::uint64_t MovieRecording::framesRecorded() const {
    return recorder_ ? recorder_->framesAdded() : 0;
}

std::uint64_t MovieRecording::framesDropped() const {
    return recorder_ ? recorder_->framesDropped() : 0;
}

QString MovieRecording::indicatorText() const {
    // Counts for the plural forms; past two thousand million frames the count shown stops.
    const auto count = [](std::uint64_t n) {
        return int(std::min<std::uint64_t>(n, std::numeric_limits<int>::max()));
    };
    //: The status bar while a movie is recorded.
    const QString recorded = tr("● REC %n frames", nullptr, count(framesRecorded()));
    const std::uint64_t dropped = framesDropped();
    // tr() fills in %n and arg() then puts the first text at %1: 120 frames and 3 dropped give "●
    // REC 120 frames, 3 dropped".
    return dropped == 0
               ? recorded
               : tr("%1, %n dropped", "the frames recorded, then those dropped", count(dropped))
                     .arg(recorded);
}

// Needs a recorder: start() has just made one, simulationStepped() checks for it, and ended()
// stops the clock.
void MovieRecording::takeFrame() {
    GravitasGL* view = source_();
    // Sizes are compared in device pixels: a view of 960 x 540 at a ratio of 2 matches a movie of
    // 1920 x 1080.
    if (view && (QSizeF(view->size()) * view->devicePixelRatioF()).toSize() != size_) {
        // A frame of another size than the view's is drawn at that size, its lines scaled.
        last_ = view->captureView(size_);
        // A picture captured at another size must not pass for the view's own once the sizes match
        // again.
        lastSource_ = nullptr;
    } else if (view && !(view == lastSource_ && view->frameCount() == lastSourceFrame_ &&
                         view->pictureIsCurrent())) {
        last_ = view->currentPicture();
        lastSource_ = view;
        lastSourceFrame_ = view->frameCount();
    }
    // Without a view (its window closed) the last picture stands.
    if (!last_.isNull())
        recorder_->addFrame(last_);
    // The signal comes after ended(), so its receivers already find active() false. The return is
    // needed because recorder_ is now null.
    if (recorder_->failed()) {
        const FileOutcome finished = recorder_->finish();
        ended();
        emit failed(QString::fromStdString(finished.error()));
        return;
    }
    if (indicator_)
        indicator_->setText(indicatorText());
}

// Does not finish the movie: callers call finish() first, since the reset destroys the recorder.
void MovieRecording::ended() {
    recorder_.reset();
    clock_->stop();
    last_ = {};
    if (indicator_)
        indicator_->hide();
}
