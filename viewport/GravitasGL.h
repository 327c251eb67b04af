#pragma once

#include <QImage>
#include <QOpenGLWidget>

class QTimer;
class View;
class ViewportHost;

// The 3-D viewport: draws the host's world through its own View with fixed-function OpenGL,
// follows the camera, navigates with mouse and keys and picks bodies.
class GravitasGL : public QOpenGLWidget {
    Q_OBJECT
public:
    // Takes its view number from host.world().getNextViewId() - 100.
    explicit GravitasGL(ViewportHost& host, QWidget* parent = nullptr);
    ~GravitasGL() override;

    View* view() const;

    void zoomCamera(double amount);
    void keyZoomIn();
    void keyZoomOut();
    void keyPanUp();
    void keyPanDown();
    void keyPanRight();
    void keyPanLeft();
    void keySelectNext();
    void keySelectPrev();
    void keyDelete();

    // Draws one fresh frame and reads it back: device pixels, opaque RGB, top row first.
    QImage captureView();

    QTimer* redrawTimer() const;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
};
