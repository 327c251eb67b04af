#pragma once

#include <QImage>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

// The bounded queue between the thread that makes a movie's frames and the one that encodes
// them. When it is full a new frame is dropped and counted (a recording that keeps pace with the
// clock must never hold up the interface), waited for (a batch renderer holds itself back), or
// queued all the same (a recording of every N steps holds the simulation back by hasRoom(),
// never the thread that hands the frames in).
class FrameQueue {
public:
    enum class WhenFull { Drop, Wait, Keep };

    FrameQueue(std::size_t capacity, WhenFull whenFull);

    // Producer side. True when the frame was queued; false when it was dropped or the queue no
    // longer takes frames (closed or stopped).
    bool push(QImage frame);
    // No more frames will come: the consumer takes those queued, then gets none.
    void close();
    // Ends at once: the queued frames are discarded, waiting producers return, the consumer
    // gets none. For a cancelled recording, and by the consumer when it fails.
    void stop();

    // Consumer side: waits for the next frame; none once the queue is closed and empty, or
    // stopped.
    std::optional<QImage> pop();
    bool stopped() const;
    // Fewer frames are queued than it holds, or it takes none any more: a producer that holds
    // back while this is false waits for nothing.
    bool hasRoom() const;

    // Frames queued so far, and frames dropped because the queue was full.
    std::uint64_t accepted() const;
    std::uint64_t dropped() const;

private:
    const std::size_t capacity_;
    const WhenFull whenFull_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<QImage> frames_;
    bool closed_ = false;
    bool stopped_ = false;
    std::uint64_t accepted_ = 0;
    std::uint64_t dropped_ = 0;
};
