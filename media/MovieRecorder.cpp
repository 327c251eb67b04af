/*
 * Runs a movie writer on a worker thread and feeds it frames through a queue. start() checks the
 * settings, launches the worker and blocks until the output is open or has failed. finish() closes
 * the queue and cancel() stops it; both then join the worker, and finish() reads result_ only
 * after that join, so the field needs no lock.
 */
#include "MovieRecorder.h"

#include "MovieWriters.h"

#include <future>

using gravitas::FileOutcome;

namespace {
constexpr int kMaxFramesPerSecond = 240;
} // namespace

QSize movieFrameSize(MovieSettings::Format format, QSize requested) {
    // Clearing the lowest bit rounds down to even: 641x481 becomes 640x480, and a side of 1
    // becomes 0, which start() refuses as empty.
    if (format == MovieSettings::Format::Mp4)
        return {requested.width() & ~1, requested.height() & ~1};
    return requested;
}

MovieRecorder::MovieRecorder(const MovieSettings& settings)
    : settings_(settings), queue_(settings.queueLength, settings.whenFull) {}

std::unique_ptr<MovieRecorder> MovieRecorder::start(const MovieSettings& given,
                                                    FileOutcome& outcome) {
    MovieSettings settings = given;
    settings.size = movieFrameSize(given.format, given.size);
    if (settings.size.isEmpty()) {
        outcome = FileOutcome::failure(given.path + ": the frame size " +
                                       std::to_string(given.size.width()) + "x" +
                                       std::to_string(given.size.height()) + " is too small");
        return nullptr;
    }
    if (settings.framesPerSecond < 1 || settings.framesPerSecond > kMaxFramesPerSecond) {
        outcome = FileOutcome::failure(given.path + ": a movie plays at 1 to " +
                                       std::to_string(kMaxFramesPerSecond) + " frames a second");
        return nullptr;
    }

    std::unique_ptr<MovieRecorder> recorder(new MovieRecorder(settings));
    std::promise<FileOutcome> opening;
    std::future<FileOutcome> opened = opening.get_future();
    // The raw pointer stays valid because the recorder lives on the heap and its destructor joins
    // the worker first.
    recorder->worker_ = std::thread([r = recorder.get(), opening = std::move(opening)]() mutable {
        bool told = false;
        const auto tell = [&] {
            told = true;
            opening.set_value({});
        };
        r->result_ = r->settings_.format == MovieSettings::Format::Mp4
                         ? writeMp4Movie(r->settings_, r->queue_, tell)
                         : writePngSequence(r->settings_, r->queue_, tell);
        // A worker that gave up takes no more frames, and nobody waits for it.
        if (!r->result_.ok())
            r->queue_.stop();
        // A writer that fails before opening never calls tell, so its failure is delivered here; a
        // promise accepts only one value, hence the flag.
        if (!told)
            opening.set_value(r->result_);
    });
    outcome = opened.get();
    if (!outcome.ok()) {
        recorder->join();
        return nullptr;
    }
    return recorder;
}

MovieRecorder::~MovieRecorder() {
    cancel();
}

bool MovieRecorder::addFrame(const QImage& frame) {
    return !frame.isNull() && queue_.push(frame);
}

FileOutcome MovieRecorder::finish() {
    queue_.close();
    join();
    return result_;
}

void MovieRecorder::cancel() {
    queue_.stop();
    join();
}

void MovieRecorder::join() {
    // Lets the destructor's cancel() follow finish(): joining a thread twice would throw.
    if (worker_.joinable())
        worker_.join();
}
