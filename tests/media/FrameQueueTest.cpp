/*
 * Checks the queue that hands frames from a producer to a consumer, under its three policies for a
 * full queue: drop the new frame, make the producer wait, or keep the frame beyond the limit.
 * Frames carry a number in their colour, so the tests can tell which ones come out and in what
 * order. Closing lets the queued frames drain, while stopping discards them.
 */
#include "FrameQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The number is stored as the red level, so it must lie between 0 and 255.
QImage frame(int number) {
    QImage image(4, 4, QImage::Format_RGB888);
    image.fill(QColor(number, 0, 0));
    return image;
}

int numberOf(const std::optional<QImage>& image) {
    return image ? image->pixelColor(0, 0).red() : -1;
}

} // namespace

TEST(FrameQueue, AFullQueueDropsAndCountsNewFramesAndKeepsTheQueuedOnes) {
    FrameQueue queue(2, FrameQueue::WhenFull::Drop);
    EXPECT_TRUE(queue.push(frame(1)));
    EXPECT_TRUE(queue.push(frame(2)));
    EXPECT_FALSE(queue.push(frame(3)));
    EXPECT_FALSE(queue.push(frame(4)));
    EXPECT_EQ(queue.accepted(), 2u);
    EXPECT_EQ(queue.dropped(), 2u);
    EXPECT_EQ(numberOf(queue.pop()), 1);
    // The pop above freed one of the two places, so this frame is taken.
    EXPECT_TRUE(queue.push(frame(5)));
    queue.close();
    EXPECT_FALSE(queue.push(frame(6)));
    EXPECT_EQ(numberOf(queue.pop()), 2);
    EXPECT_EQ(numberOf(queue.pop()), 5);
    EXPECT_EQ(queue.pop(), std::nullopt);
    EXPECT_EQ(queue.dropped(), 2u) << "a frame after the end is not a dropped frame";
}

TEST(FrameQueue, AWaitingProducerLosesNoFrame) {
    FrameQueue queue(1, FrameQueue::WhenFull::Wait);
    // With room for one frame, the producer can get ahead only as the loop below pops.
    std::thread producer([&] {
        for (int i = 1; i <= 50; ++i)
            EXPECT_TRUE(queue.push(frame(i)));
        queue.close();
    });
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(numberOf(queue.pop()), i);
    EXPECT_EQ(queue.pop(), std::nullopt);
    producer.join();
    EXPECT_EQ(queue.dropped(), 0u);
}

// Nobody waits on a keeping queue: its producer holds back by hasRoom().
TEST(FrameQueue, AKeepingQueueTakesEveryFrameAndSaysWhenItIsFull) {
    FrameQueue queue(2, FrameQueue::WhenFull::Keep);
    EXPECT_TRUE(queue.hasRoom());
    EXPECT_TRUE(queue.push(frame(1)));
    EXPECT_TRUE(queue.push(frame(2)));
    EXPECT_FALSE(queue.hasRoom());
    EXPECT_TRUE(queue.push(frame(3)));
    EXPECT_EQ(numberOf(queue.pop()), 1);
    // Three frames were queued against a limit of 2, so one pop still leaves it full.
    EXPECT_FALSE(queue.hasRoom());
    EXPECT_EQ(numberOf(queue.pop()), 2);
    EXPECT_TRUE(queue.hasRoom());
    EXPECT_TRUE(queue.push(frame(4)));
    EXPECT_TRUE(queue.push(frame(5)));
    queue.stop();
    EXPECT_TRUE(queue.hasRoom()) << "a stopped encoder is waited for by nobody";
    EXPECT_EQ(queue.accepted(), 5u);
    EXPECT_EQ(queue.dropped(), 0u);
}

TEST(FrameQueue, StoppingReleasesAWaitingProducerAndDiscardsTheQueue) {
    FrameQueue queue(1, FrameQueue::WhenFull::Wait);
    ASSERT_TRUE(queue.push(frame(1)));
    // Starts as true so that only a refused push can make it false.
    bool taken = true;
    std::thread producer([&] { taken = queue.push(frame(2)); });
    // This may run before or after the producer begins to wait; the push must return false either
    // way.
    queue.stop();
    producer.join();
    EXPECT_FALSE(taken);
    EXPECT_EQ(queue.pop(), std::nullopt);
    EXPECT_TRUE(queue.stopped());
}
