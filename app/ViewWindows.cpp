/*
 * Keeps the open view windows in creation order beside a pointer to the main one, and works out
 * where a window goes and how small it may get. The placing code collects the visible windows'
 * rectangles and passes them to a static search that knows nothing of the list. Taking out the
 * main window leaves no main window, so the caller has to set the successor it is given.
 */
#include "ViewWindows.h"

#include "GravitasGLWindowController.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>

GravitasGLWindowController* ViewWindows::remove(GravitasGLWindowController* window) {
    // The index is taken before the removal, since afterwards it names the window that followed.
    // Of three windows, removing index 1 gives the old third; removing index 2 is clamped to 1,
    // the new last.
    const qsizetype index = windows_.indexOf(window);
    windows_.removeAll(window);
    if (main_ != window)
        return nullptr;
    main_ = nullptr;
    return windows_.isEmpty() ? nullptr : windows_[std::min(index, windows_.size() - 1)];
}

GravitasGL* ViewWindows::mainViewport() const {
    return main_ ? main_->AGLview() : nullptr;
}

GravitasGLWindowController* ViewWindows::withId(int viewId) const {
    for (GravitasGLWindowController* window : windows_)
        if (window->viewId() == viewId)
            return window;
    return nullptr;
}

void ViewWindows::closeAll() {
    // Iterates over a copy, so the loop stays valid if closing a window takes it out of windows_.
    const QList<GravitasGLWindowController*> windows = windows_;
    for (GravitasGLWindowController* window : windows)
        window->close();
}

std::optional<QPoint> ViewWindows::freePlace(QSize size, const QList<QRect>& open, QSize area) {
    QList<QPoint> candidates = {QPoint(0, 0)};
    // QRect::right() and bottom() are the last pixels inside, hence the + 1. With a 100 by 80
    // window open at the origin, the places are (0, 0), (100, 0) and (0, 80); another of that size
    // goes to (100, 0) if the area is at least 200 wide.
    for (const QRect& window : open)
        candidates << QPoint(window.right() + 1, window.top())
                   << QPoint(window.left(), window.bottom() + 1) << QPoint(0, window.bottom() + 1);
    std::sort(candidates.begin(), candidates.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    const QRect inside(QPoint(0, 0), area);
    for (const QPoint& place : candidates) {
        const QRect frame(place, size);
        if (inside.contains(frame) &&
            std::none_of(open.begin(), open.end(),
                         [&](const QRect& window) { return window.intersects(frame); }))
            return place;
    }
    return std::nullopt;
}

void ViewWindows::placeBesideTheOthers(GravitasGLWindowController* window) const {
    const QWidget* area = window->parentWidget();
    if (!area)
        return;
    QList<QRect> open;
    // Hidden windows take up no room. If no place is free, the window stays where it is.
    for (const GravitasGLWindowController* other : windows_)
        if (other != window && other->isVisible())
            open << other->geometry();
    if (const std::optional<QPoint> place = freePlace(window->size(), open, area->size()))
        window->move(*place);
}

void ViewWindows::setTitleAndMinSize(GravitasGLWindowController* window, const QString& title) {
    if (!window)
        return;
    // "[*]" marks the modified flag in a window title; doubled it shows as typed.
    QString shown = title;
    shown.replace("[*]", "[*][*]");
    // A minimum width above 0 shows that the size was set before, so repeating the same title
    // costs no measuring.
    if (window->windowTitle() == shown && window->minimumWidth() > 0)
        return;
    // Wide enough for the title beside the title bar's buttons, and as tall as wide.
    const QFontMetrics metrics(window->font());
    const int buttons =
        4 * window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    // Measures the title as typed, not the doubled form, and adds a tenth: an advance of 200 with
    // a title bar height of 25 gives 220 + 100 = 320.
    const int m = metrics.horizontalAdvance(title) * 11 / 10 + buttons;
    window->setMinimumSize(m, m);
    window->setWindowTitle(shown);
}
