#pragma once

#include <QWidget>

// The start-up splash: the picture with the product line and the version line; a click closes it.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    // Centres the window on the screen and brings it to the front.
    void present();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
