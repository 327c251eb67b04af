#pragma once

#include <QMdiSubWindow>

class FullScreenWindow;
class GravitasGL;
class Session;

// A view window: a subwindow of the main window's MDI area holding one viewport. It is deleted
// when it closes and says so first.
class GravitasGLWindowController : public QMdiSubWindow {
    Q_OBJECT
public:
    // Shows the session's view of that id.
    GravitasGLWindowController(Session& session, int viewId);

    // The viewport's size in a new window.
    static constexpr QSize kDefaultContentSize{560, 420};

    GravitasGL* AGLview() const { return view_; }
    // The id of the session's view it shows; a window that Undo opens again takes the one it had.
    int viewId() const { return viewId_; }
    void setViewId(int id) { viewId_ = id; }
    // Resizes the window so that the viewport gets this size, inside the MDI area where it fits.
    void setContentSize(QSize size);

    // Shows the viewport alone over the whole screen, or back in this window; closing the window
    // brings it back first.
    void setFullScreen(bool on);
    bool isFullScreenView() const { return fullScreen_ != nullptr; }

signals:
    // Sent once, when the window is about to close.
    void willClose();
    // The window moved or changed size, by the user or by the program.
    void movedOrResized();
    // The viewport went to the full screen or came back.
    void fullScreenChanged(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int viewId_;
    GravitasGL* view_;
    bool closed_ = false;
    FullScreenWindow* fullScreen_ = nullptr;
};
