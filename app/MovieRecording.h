#pragma once

#include "FileOutcome.h"
#include "MovieSettings.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GravitasGL;
class MovieRecorder;
class QLabel;
class QStatusBar;
class QTimer;

// The recording of the main view, and its "● REC" indicator with the frame count in the status
// bar. Frames are taken at the movie's rate of wall time (a full queue drops and counts them),
// or one after every N steps of the simulation (a full queue keeps them, and the simulation
// waits while hasRoom() is false, so that the movie shows simulated time evenly). Taking a frame
// never waits for the encoder; only stop() does, for the frames still queued. A view that has
// not changed since the last frame gives that frame again without drawing.
class MovieRecording : public QObject {
    Q_OBJECT
public:
    // Frames queued for the encoder: a few seconds' slack without much memory (a frame of
    // 1920 x 1080 is 6 MB).
    static constexpr std::size_t kQueuedFrames = 16;

    // `source` is the view to record at each frame, null when there is none.
    MovieRecording(std::function<GravitasGL*()> source, QStatusBar& statusBar, QObject* parent);
    // Finishes a recording still in progress: quitting keeps the movie.
    ~MovieRecording() override;

    bool active() const { return recorder_ != nullptr; }
    // Starts recording with the first frame taken at once; everySteps 0 takes frames at the
    // movie's rate of wall time. "PATH: reason" when the recording cannot start.
    gravitas::FileOutcome start(MovieSettings settings, int everySteps);
    // Finishes the movie and puts it in place of the target; "PATH: reason" when that failed.
    gravitas::FileOutcome stop();
    // Called after each step of the simulation.
    void simulationStepped();
    // The encoder has room for the next frame, or no recording runs.
    bool hasRoom() const;

    std::uint64_t framesRecorded() const;
    std::uint64_t framesDropped() const;
    QString indicatorText() const;

signals:
    // The encoder failed during the recording, which has ended; nothing was replaced.
    void failed(const QString& error);

private:
    void takeFrame();
    void ended();

    std::function<GravitasGL*()> source_;
    QPointer<QLabel> indicator_;
    QTimer* clock_;
    std::unique_ptr<MovieRecorder> recorder_;
    int everySteps_ = 0;
    // The frames' size in pixels.
    QSize size_;
    std::uint64_t steps_ = 0;
    // The last frame taken, from which view and after which of its frames.
    QImage last_;
    QPointer<GravitasGL> lastSource_;
    std::uint64_t lastSourceFrame_ = 0;
};
