#pragma once

#include "Examples.h"

#include <QMdiArea>
#include <QPointer>
#include <QWidget>

// The start-up splash: the picture with the product line and the version line, below it a line
// of links to the examples, and the choice not to show it at start; a click closes it.
// It belongs to the main window, so the window manager keeps it in front of that window (which the
// user may click first) but lets an alert asked at start-up come in front of it.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow(QWidget* mainWindow, const QList<Example>& examples);

    // Places the window beside the view, inside the view windows' area, and brings it to the
    // front. While shown it stands beside the view window last activated (as a document opened
    // at start brings its own) and moves when that one is moved or resized.
    void present(QWidget* view, QMdiArea* area);
    // Where a window of this size stands beside the view and inside the area: right of it, else
    // below, left or above; where none has room, at the area's lower right.
    static QPoint placeBeside(QSize size, const QRect& view, const QRect& area);

signals:
    // The "Don't show at start" box was switched.
    void showAtStartChanged(bool show);
    // The link of an example was clicked; the splash then closes.
    void exampleChosen(const QString& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* view);
    void placeBesideView();

    QPointer<QWidget> view_;
    QPointer<QMdiArea> area_;
};
