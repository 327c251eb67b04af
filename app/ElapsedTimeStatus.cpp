/*
 * Shows the simulation's elapsed time and, while it runs, its speed as a label text. A repeating
 * timer calls refresh(), which reads the session's world, records a pair of wall time and
 * simulated time, and rebuilds the text from the oldest and newest samples kept. The sample queue
 * is the only state carried from one refresh to the next.
 */
#include "ElapsedTimeStatus.h"

#include "Session.h"
#include "TimeText.h"
#include "World.h"

using namespace gravitas;

namespace {
constexpr qint64 kSpeedWindowMs = 2000;
} // namespace

ElapsedTimeStatus::ElapsedTimeStatus(Session& session, QWidget* parent)
    : QLabel(parent), session_(session) {
    setObjectName("elapsedTime");
    wall_.start();
    timer_.setInterval(250);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!session_.timersPaused())
            refresh();
    });
    timer_.start();
    refresh();
}

void ElapsedTimeStatus::refresh() {
    const World& world = session_.world();
    const double elapsed = world.elapsedTime;
    const qint64 now = wall_.elapsed();
    // A time that went back (a new document, an undo, Revert) starts the measure again.
    if (!session_.running() || (!samples_.empty() && elapsed < samples_.back().elapsedTime))
        samples_.clear();
    if (session_.running())
        samples_.push_back({now, elapsed});
    // Drops the front only while the second sample is itself at least 2000 ms old, so the rest
    // still span the window: ages 2250, 2000 and 1750 become 2000 and 1750.
    while (samples_.size() > 2 && now - samples_[1].wallMs >= kSpeedWindowMs)
        samples_.pop_front();

    QString text = tr("t = %1").arg(QString::fromStdString(timeText(elapsed, world.units)));
    // Two refreshes can fall in the same millisecond, which would divide by zero.
    if (samples_.size() >= 2 && samples_.back().wallMs > samples_.front().wallMs) {
        const double perSecond = (samples_.back().elapsedTime - samples_.front().elapsedTime) /
                                 (double(samples_.back().wallMs - samples_.front().wallMs) / 1e3);
        text += "   " + tr("%1 per second", "simulated time per second of wall time")
                            .arg(QString::fromStdString(shortTimeText(perSecond, world.units)));
    }
    if (this->text() != text)
        setText(text);
}
