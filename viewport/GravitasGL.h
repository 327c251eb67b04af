#pragma once

#include "BodyPlacing.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QPointer>
#include <QWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QTimer;
class SceneRenderer;
namespace gravitas {
class View;
}
class Session;

// The 3-D viewport: draws the session's world through one of the session's views with a
// SceneRenderer in the widget's context, navigates with mouse and keys and picks bodies. Every GL
// command goes to the widget's own context, made current first.
class GravitasGL : public QOpenGLWidget {
    Q_OBJECT
public:
    // Shows the session's view of that id, and keeps it while it lives.
    GravitasGL(Session& session, int viewId, QWidget* parent = nullptr);
    ~GravitasGL() override;

    gravitas::View* view() const;

    // Positive zooms in: a tenth of the camera-to-focus distance whatever the amount, or
    // autoDistance scaled by (1 - amount / 20) in a tracking mode.
    void zoomCamera(double amount);
    // The wheel's zoom by whole notches, positive in: the camera and its focus scale by 0.9 (or
    // 1.1 out) a notch about the point under the viewport point (x, y) at the depth of the body
    // drawn there, else of the focus, so that the point stays under the cursor; in a tracking
    // mode it zooms as zoomCamera does.
    void zoomAt(double x, double y, int notches);
    void keyZoomIn();
    void keyZoomOut();
    // Camera and focus move a thirtieth of their distance along the session's pan plane.
    void keyPanUp();
    void keyPanDown();
    void keyPanRight();
    void keyPanLeft();
    void keySelectNext();
    void keySelectPrev();
    void keyDelete();

    // Draws one fresh frame and reads it back: device pixels, opaque RGB, top row first.
    QImage captureView();
    // The same picture at another size, drawn off-screen into a framebuffer of that many pixels
    // (the projection is the view's: give it the view's aspect ratio). Null when GL cannot make
    // a framebuffer that large.
    QImage captureView(QSize pixels);
    // The picture the widget shows, read back without drawing while it is still current (a
    // recording takes frames as the screen shows them); else as captureView().
    QImage currentPicture();

    // The "Place body" mode: the left button makes bodies instead of turning the view.
    void setPlacingBodies(bool placing);
    bool placingBodies() const { return placing_.active(); }

    QTimer* redrawTimer() const;
    // The redraw timer's action: asks for a frame when anything the last frame showed has
    // changed since (the session's change count, this viewport's own input, its size). Nothing
    // while a modal dialogue or a pop-up is up, nor while the viewport cannot be seen.
    void redrawWindow();
    // Some of the viewport can be seen: it is shown, its window is neither minimised nor
    // withheld by the window system, and other widgets of that window do not cover all of it.
    bool onScreen() const;
    // Frames drawn so far, on the timer, on the window system's request or for a capture.
    std::uint64_t frameCount() const { return frames_; }
    // True while nothing the last frame showed has changed since.
    bool pictureIsCurrent() const { return drawn_ == frameState(); }

signals:
    // Space was pressed in the view.
    void runOrStopRequested();
    // The camera moved by this viewport's own mouse, wheel, keys or commands.
    void cameraMovedByInput();
    // A body was placed with the mouse in the "Place body" mode.
    void bodyThrown(const BodyThrow& thrown);
    // Esc was pressed in the "Place body" mode.
    void placingEndRequested();
    // A body was double-clicked: the view is to follow it.
    void followRequested(int bodyId);

protected:
    void initializeGL() override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;
    // Watches the viewport's window: back from minimised or exposed again, it draws at once.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct FrameState {
        std::uint64_t sessionChanges = 0;
        std::uint64_t ownChanges = 0;
        QSize devicePixels;
        bool operator==(const FrameState&) const = default;
    };
    FrameState frameState() const;
    // The device pixels of the frame being drawn: the widget's, or an off-screen capture's.
    QSize framePixels() const;
    // Camera motion and selection by this viewport's own mouse, wheel and commands.
    void noteInput() { ++ownChanges_; }
    // What the camera's motion changes in the view, to tell a move from a click.
    std::array<double, 11> cameraPose() const;
    void reportCameraMove(const std::array<double, 11>& before);

    // Lifecycle (GravitasGL.cpp).
    void releaseGL();
    void drawFrame();
    // Follows the window the viewport is shown in (a move to the full screen changes it).
    void watchWindow();

    // Navigation and picking (Navigation.cpp).
    void pick(double x, double yt);
    // The id of the nearest body drawn under the point, 0 for none.
    int bodyUnder(double x, double yt);
    void rightMouseDown(double x, double yt);
    void rightMouseDragged(double yt);
    void rightMouseUp();
    void pan(int direction, bool alongB);
    void selectStep(bool forward);
    // The "Place body" mode's share of the mouse: true when it took the event.
    bool placeWithMouse(QMouseEvent* event);

    Session& session_;
    std::shared_ptr<gravitas::View> v_;
    QTimer* redrawTimer_;
    // Lives in the widget's current context; a new context (after a reparent) gets a new one.
    std::unique_ptr<SceneRenderer> renderer_;
    int wheelRemainder_ = 0;
    std::uint64_t ownChanges_ = 0;
    std::uint64_t frames_ = 0;
    std::optional<FrameState> drawn_;
    QPointer<QWidget> watchedWindow_;
    QPointer<QWindow> watchedHandle_;
    // The size of the off-screen framebuffer being drawn into, during such a capture.
    std::optional<QSize> offscreen_;
    BodyPlacing placing_{this};
};
