#pragma once

#include <QMdiSubWindow>

class GravitasGL;
class ViewportHost;

// A view window: a subwindow of the main window's MDI area holding one viewport. It is deleted
// when it closes and says so first.
class GravitasGLWindowController : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit GravitasGLWindowController(ViewportHost& host);

    // The viewport's size in a new window.
    static constexpr QSize kDefaultContentSize{560, 420};

    GravitasGL* AGLview() const { return view_; }
    // The number the world's view counter handed out for this window; a window that Undo opens
    // again takes the one it had.
    int viewId() const { return viewId_; }
    void setViewId(int id) { viewId_ = id; }
    // Resizes the window so that the viewport gets this size, inside the MDI area where it fits.
    void setContentSize(QSize size);

signals:
    // Sent once, when the window is about to close.
    void willClose();
    // The window moved or changed size, by the user or by the program.
    void movedOrResized();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Set before the viewport is made, which takes this value from the counter.
    int viewId_;
    GravitasGL* view_;
    bool closed_ = false;
};
