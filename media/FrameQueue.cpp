/*
 * Passes frames between threads in first-in, first-out order under one mutex. One condition
 * variable signals each change to producers and consumer alike. Both end flags refuse new frames,
 * but only stopped_ hides those already queued.
 */
#include "FrameQueue.h"

#include <algorithm>

// At least 1: with a capacity of 0 a waiting producer would sleep until the queue ended.
FrameQueue::FrameQueue(std::size_t capacity, WhenFull whenFull)
    : capacity_(std::max<std::size_t>(capacity, 1)), whenFull_(whenFull) {}

bool FrameQueue::push(QImage frame) {
    std::unique_lock lock(mutex_);
    if (whenFull_ == WhenFull::Wait)
        changed_.wait(lock, [&] { return frames_.size() < capacity_ || closed_ || stopped_; });
    // Checked after the wait, which an ending queue also wakes; such a frame is not counted as
    // dropped.
    if (closed_ || stopped_)
        return false;
    if (frames_.size() >= capacity_ && whenFull_ != WhenFull::Keep) {
        ++dropped_;
        return false;
    }
    frames_.push_back(std::move(frame));
    ++accepted_;
    // Producers and consumer share the variable, so waking just one could wake the wrong side.
    changed_.notify_all();
    return true;
}

void FrameQueue::close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

void FrameQueue::stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    frames_.clear();
    changed_.notify_all();
}

std::optional<QImage> FrameQueue::pop() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !frames_.empty() || closed_ || stopped_; });
    // Empty here means closed and drained.
    if (stopped_ || frames_.empty())
        return std::nullopt;
    QImage frame = std::move(frames_.front());
    frames_.pop_front();
    changed_.notify_all();
    return frame;
}

bool FrameQueue::stopped() const {
    const std::lock_guard lock(mutex_);
    return stopped_;
}

bool FrameQueue::hasRoom() const {
    const std::lock_guard lock(mutex_);
    return frames_.size() < capacity_ || closed_ || stopped_;
}

std::uint64_t FrameQueue::accepted() const {
    const std::lock_guard lock(mutex_);
    // Frames since popped or discarded by stop() stay counted.
    return accepted_;
}

std::uint64_t FrameQueue::dropped() const {
    const std::lock_guard lock(mutex_);
    return dropped_;
}
