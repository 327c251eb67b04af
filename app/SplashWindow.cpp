/*
 * Stacks the splash's children from the top down and keeps the finished window beside a view
 * window. The constructor adds up the heights of the picture, the optional line of examples and
 * the check box, then fixes the size to the total. After that, present() starts the following: a
 * newly activated view window goes through follow(), and a move or resize of the followed one
 * comes in through the event filter. Both end in placeBesideView(), which takes global rectangles
 * and leaves the choice of a spot to placeBeside().
 */
#include "SplashWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWidth = 620;
constexpr int kHeight = 168;
// Space between the splash and the view beside it.
constexpr int kGap = 12;

// A line of text over the lower right of the picture.
void addLine(QWidget* parent, const QString& text, int top, int pointSize, double grey) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    // The grey runs from 0 to 1: 0.6 becomes 153, and 0.3 becomes 77, the grey that the examples
    // line and the check box use.
    const int g = int(std::lround(grey * 255.0));
    label->setStyleSheet(QString("color: rgb(%1, %1, %1); background: transparent;").arg(g));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(330, top, 290, 18);
}
} // namespace

SplashWindow::SplashWindow(QWidget* mainWindow, const QList<Example>& examples)
    : QWidget(mainWindow, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("Splash");
    // Closing also deletes the splash and its children, so a plain pointer to it must not be used
    // after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // The running bottom edge of what is laid out so far: each part is placed at it and then adds
    // its own height.
    int height = kHeight;
    if (!examples.isEmpty()) {
        QStringList links;
        // Each link carries the example's index, not its path, so only the title needs escaping
        // for the rich text.
        for (qsizetype i = 0; i < examples.size(); ++i)
            links << QString("<a href='%1'>%2</a>").arg(i).arg(examples[i].title.toHtmlEscaped());
        auto* line = new QLabel(tr("Start with an example: %1").arg(links.join(" · ")), this);
        line->setObjectName("splashExamples");
        line->setWordWrap(true);
        line->setTextFormat(Qt::RichText);
        line->setStyleSheet("background: white; color: rgb(77, 77, 77); padding: 2px 8px;");
        // As many lines as the language needs.
        const int lineHeight = line->heightForWidth(kWidth);
        line->setGeometry(0, height, kWidth, lineHeight);
        height += lineHeight;
        // The list is captured by copy, because the constructor's reference may be gone by the
        // time a link is clicked.
        connect(line, &QLabel::linkActivated, this, [this, examples](const QString& link) {
            const qsizetype i = link.toLongLong();
            if (i >= 0 && i < examples.size())
                emit exampleChosen(examples[i].path);
            close();
        });
    }
    auto* dontShow = new QCheckBox(tr("Don't show at start"), this);
    dontShow->setObjectName("splashDontShow");
    dontShow->setStyleSheet("background: white; color: rgb(77, 77, 77); padding: 2px 8px;");
    dontShow->setAutoFillBackground(true);
    const int boxHeight = dontShow->sizeHint().height();
    dontShow->setGeometry(0, height, kWidth, boxHeight);
    height += boxHeight;
    connect(dontShow, &QCheckBox::toggled, this,
            [this](bool checked) { emit showAtStartChanged(!checked); });
    setFixedSize(kWidth, height);
    // Later siblings are drawn over earlier ones, so the picture has to be made before the two
    // text lines that lie on it.
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(":/splash.png"));
    picture->setGeometry(0, 0, kWidth, kHeight);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    addLine(this, tr("N-Body Gravitation Simulator"), 124, 10, 0.3);
    addLine(this, tr("Version 2"), 142, 9, 0.6);
}

// Tries the four sides in order and takes the first that, once slid into the area, is inside it
// and clear of the view. QRect's right() and bottom() are the last pixel, hence the + 1. With a
// view of 800 by 600 at the origin and a size of 300 by 200, the right side starts at 799 + 1 + 12
// = 812. An area 1400 wide keeps it there; one 1000 wide slides it to 700, over the view, and the
// next side is tried.
QPoint SplashWindow::placeBeside(QSize size, const QRect& view, const QRect& area) {
    const QRect candidates[] = {
        {QPoint(view.right() + 1 + kGap, view.top()), size},
        {QPoint(view.left(), view.bottom() + 1 + kGap), size},
        {QPoint(view.left() - kGap - size.width(), view.top()), size},
        {QPoint(view.left(), view.top() - kGap - size.height()), size},
    };
    for (QRect place : candidates) {
        // Slid along the view's side as far as the area asks.
        place.moveLeft(std::min(place.left(), area.right() + 1 - size.width()));
        place.moveTop(std::min(place.top(), area.bottom() + 1 - size.height()));
        // The left and top limits come last, so they win when the size is larger than the area;
        // contains() then turns the place down.
        place.moveLeft(std::max(place.left(), area.left()));
        place.moveTop(std::max(place.top(), area.top()));
        if (area.contains(place) && !place.intersects(view))
            return place.topLeft();
    }
    return area.bottomRight() - QPoint(size.width() - 1, size.height() - 1);
}

void SplashWindow::present(QWidget* view, QMdiArea* area) {
    // Set before follow(), which places the splash at once and reads the area.
    area_ = area;
    follow(view);
    // The signal carries null when no view window is active; the splash then stays with the last
    // one.
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window && isVisible())
            follow(window);
    });
    show();
    raise();
    activateWindow();
}

// Moves the event filter from the old window to the new one, so only one view at a time steers the
// splash.
void SplashWindow::follow(QWidget* view) {
    if (view_)
        view_->removeEventFilter(this);
    view_ = view;
    if (view)
        view->installEventFilter(this);
    placeBesideView();
}

void SplashWindow::placeBesideView() {
    const auto onScreen = [](const QWidget* w) {
        return w ? QRect(w->mapToGlobal(QPoint()), w->size()) : QRect();
    };
    const QRect view = onScreen(view_);
    QPoint place = placeBeside(frameSize(), view, onScreen(area_ ? area_->viewport() : nullptr));
    // Where the view windows' area has no room beside the view, the splash may cover palettes.
    if (QRect(place, frameSize()).intersects(view) && view_ && view_->screen())
        place = placeBeside(frameSize(), view, view_->screen()->availableGeometry());
    move(place);
}

// The base class's result is passed on, so the view window still gets its own move and resize
// events.
bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && isVisible() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeBesideView();
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
    close();
}
