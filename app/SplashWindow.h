#pragma once

#include <QWidget>

// The start-up splash: the picture with the product line and the version line; a click closes it.
// It belongs to the main window, so the window manager keeps it in front of that window (which the
// user may click first) but lets an alert asked at start-up come in front of it.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* mainWindow);

    // Centres the window on the screen and brings it to the front.
    void present();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
