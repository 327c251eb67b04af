#pragma once

#include "FileOutcome.h"
#include "FrameQueue.h"
#include "MovieSettings.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

// A recording in progress: frames handed in on one thread are encoded on a worker thread of its
// own, into a temporary beside the target that takes the target's place when the recording
// finishes. Until then an existing file or folder of that name is untouched, and a recording
// that fails or is cancelled leaves it so.
class MovieRecorder {
public:
    // Opens the output and starts the worker. Null, with a failure ("PATH: reason") in
    // `outcome`, when the settings given or the target are refused or the output cannot be opened.
    static std::unique_ptr<MovieRecorder> start(const MovieSettings& given,
                                                gravitas::FileOutcome& outcome);
    // Cancels the recording unless it was finished.
    ~MovieRecorder();
    MovieRecorder(const MovieRecorder&) = delete;
    MovieRecorder& operator=(const MovieRecorder&) = delete;

    const MovieSettings& settings() const { return settings_; }
    // Hands in the next frame, of any size (it is scaled to the movie's). When the queue is
    // full it is dropped and counted, waited for, or kept, as the settings say. False when it
    // was not taken.
    bool addFrame(const QImage& frame);
    // The encoder has room for another frame (or has stopped): see FrameQueue::hasRoom.
    bool hasRoom() const { return queue_.hasRoom(); }
    // Frames taken, and frames dropped because the encoder was behind.
    std::uint64_t framesAdded() const { return queue_.accepted(); }
    std::uint64_t framesDropped() const { return queue_.dropped(); }
    // True once the worker has stopped on an error: finish() then reports it.
    bool failed() const { return queue_.stopped(); }

    // Encodes the frames still queued, completes the output and puts it in place of the target.
    // On failure, "PATH: reason" (the target is then as it was).
    gravitas::FileOutcome finish();
    // Ends the recording and removes what it wrote; the target stays as it was.
    void cancel();

private:
    explicit MovieRecorder(const MovieSettings& settings);
    void join();

    MovieSettings settings_;
    FrameQueue queue_;
    std::thread worker_;
    // The worker's outcome, read once it has been joined.
    gravitas::FileOutcome result_;
};
