#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class GravitasGL;
class GravitasGLWindowController;

// The open view windows: their creation order and the main one, the window activated last that
// is still open; and how a view window is titled.
class ViewWindows {
public:
    const QList<GravitasGLWindowController*>& all() const { return windows_; }
    GravitasGLWindowController* main() const { return main_; }
    // The main window's viewport; null when there is no main window.
    GravitasGL* mainViewport() const;
    // The window showing the view with this id, or null.
    GravitasGLWindowController* withId(int viewId) const;

    // A new window goes last in creation order.
    void add(GravitasGLWindowController* window) { windows_.append(window); }
    void setMain(GravitasGLWindowController* window) { main_ = window; }
    // Takes the window out. When it was the main one there is no main window until the returned
    // one, the next in creation order (null when none is left), is made main.
    GravitasGLWindowController* remove(GravitasGLWindowController* window);
    void closeAll();

    // Where a new window of this size stands beside the open ones, row by row from the top left
    // of the area; none when no such place is left.
    static std::optional<QPoint> freePlace(QSize size, const QList<QRect>& open, QSize area);
    // Places a new window at the free place among the others in its area, if there is one.
    void placeBesideTheOthers(GravitasGLWindowController* window) const;

    // Titles a view window (shown as typed) and gives it a square minimum size that fits it.
    static void setTitleAndMinSize(GravitasGLWindowController* window, const QString& title);

private:
    QList<GravitasGLWindowController*> windows_;
    GravitasGLWindowController* main_ = nullptr;
};
