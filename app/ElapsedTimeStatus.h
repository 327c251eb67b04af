#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <deque>

class Session;

// The status bar's elapsed time, in the document's time unit and the largest common one it
// reaches ("t = 400 d (1.095 yr)"), and while running the speed beside it: simulated time per
// second of wall time over the last two seconds ("34.7 d per second").
class ElapsedTimeStatus : public QLabel {
    Q_OBJECT
public:
    explicit ElapsedTimeStatus(Session& session, QWidget* parent = nullptr);

    // Shows the session's time and speed now (the timer does it four times a second).
    void refresh();

private:
    struct Sample {
        qint64 wallMs;
        double elapsedTime;
    };

    Session& session_;
    QTimer timer_;
    QElapsedTimer wall_;
    // The samples of the current run within the last two seconds, oldest first.
    std::deque<Sample> samples_;
};
