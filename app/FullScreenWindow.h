#pragma once

#include <QWidget>

// A window of its own that shows one widget over the whole screen. Escape, or closing it, asks
// to leave; the owner takes the widget back.
class FullScreenWindow : public QWidget {
    Q_OBJECT
public:
    // Takes the widget in and shows it full screen.
    explicit FullScreenWindow(QWidget* content, QWidget* owner);

signals:
    void leaveRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
