#pragma once

#include "Examples.h"

#include <QWidget>

// The start-up splash: the picture with the product line and the version line, and below it a
// line of links to the examples; a click closes it.
// It belongs to the main window, so the window manager keeps it in front of that window (which the
// user may click first) but lets an alert asked at start-up come in front of it.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow(QWidget* mainWindow, const QList<Example>& examples);

    // Centres the window on the screen and brings it to the front.
    void present();

signals:
    // The link of an example was clicked; the splash then closes.
    void exampleChosen(const QString& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
