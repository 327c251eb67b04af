#include "BodyPlacing.h"

#include "NumberText.h"
#include "View.h"
#include "ViewFraming.h"
#include "World.h"

#include <QApplication>
#include <QLabel>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

using namespace gravitas;

namespace {
// The view's vector scale, the time a drawn velocity arrow spans; 1 where it is not a positive
// number, so that a drag always gives a finite velocity.
double arrowScale(const View& view) {
    return view.vectorScale > 0.0 && std::isfinite(view.vectorScale) ? view.vectorScale : 1.0;
}

// The arrowhead's sides: a fifth of the arrow long, at 25 degrees to its shaft.
constexpr double kHeadLength = 0.2;
constexpr double kHeadCos = 0.90630778703665;
constexpr double kHeadSin = 0.42261826174070;
// The label stands this far right of and below the pointer, in logical pixels.
constexpr int kLabelOffset = 16;

void vertex(const Vector& p) {
    glVertex3d(p.x, p.y, p.z);
}
} // namespace

BodyPlacing::BodyPlacing(QWidget* viewport) : viewport_(viewport), label_(new QLabel(viewport)) {
    label_->setObjectName("placingSpeed");
    label_->setStyleSheet("QLabel { color: white; background: rgba(0, 0, 0, 160); padding: 2px; }");
    label_->hide();
}

void BodyPlacing::setActive(bool active) {
    active_ = active;
    viewport_->setCursor(active ? Qt::CrossCursor : Qt::ArrowCursor);
    if (!active)
        cancel();
}

void BodyPlacing::press(const World& world, const View& view, QPointF point, bool orbit) {
    pressedAt_ = point;
    start_ = pointOnFocusPlane(view, point.x(), point.y());
    follow(world, view, point, orbit);
    label_->show();
}

void BodyPlacing::drag(const World& world, const View& view, QPointF point, bool orbit) {
    if (start_)
        follow(world, view, point, orbit);
}

std::optional<BodyThrow> BodyPlacing::release(const World& world, const View& view, int viewId,
                                              QPointF point, bool orbit) {
    if (!start_)
        return std::nullopt;
    follow(world, view, point, orbit);
    const BodyThrow thrown{viewId, *start_, velocity_, orbit_};
    cancel();
    return thrown;
}

void BodyPlacing::cancel() {
    start_.reset();
    label_->hide();
}

// A pointer still within the drag distance of the press means a body at rest: a click is no
// throw.
void BodyPlacing::follow(const World& world, const View& view, QPointF point, bool orbit) {
    orbit_ = orbit;
    std::optional<Vector> circular;
    if (orbit)
        circular = circularVelocityAt(world, view, *start_);
    if (circular)
        velocity_ = *circular;
    else if ((point - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        velocity_ = Vector();
    else
        velocity_ = (pointOnFocusPlane(view, point.x(), point.y()) - *start_) / arrowScale(view);

    const std::string symbol = world.units.velocitySymbol();
    const QString speed = QString::fromStdString(formatG(velocity_.magnitude())) +
                          (symbol.empty() ? QString() : " " + QString::fromStdString(symbol));
    if (!orbit)
        label_->setText(tr("Speed %1").arg(speed));
    else if (circular)
        label_->setText(tr("Circular orbit, speed %1").arg(speed));
    else
        label_->setText(tr("No circular orbit here, speed %1").arg(speed));
    label_->adjustSize();
    const QPoint at = point.toPoint() + QPoint(kLabelOffset, kLabelOffset);
    label_->move(std::clamp(at.x(), 0, std::max(0, viewport_->width() - label_->width())),
                 std::clamp(at.y(), 0, std::max(0, viewport_->height() - label_->height())));
}

// The shaft from the body's place to the tip, velocity drawn as the view draws velocity vectors
// (velocity x the view's vector scale), and a head in the plane facing the camera; over the
// scene, unlit.
void BodyPlacing::drawArrow(const View& view) const {
    if (!start_)
        return;
    const Vector drawn = velocity_ * arrowScale(view);
    const Vector tip = *start_ + drawn;
    const double length = drawn.magnitude();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(2.0f);
    glColor3f(1.0f, 0.85f, 0.2f);
    glBegin(GL_LINES);
    vertex(*start_);
    vertex(tip);
    const Vector back = -(kHeadLength * kHeadCos) * drawn;
    const Vector side =
        drawn.cross(viewingDirection(view)).normalized() * (kHeadLength * kHeadSin * length);
    if (length > 0.0) {
        vertex(tip);
        vertex(tip + back + side);
        vertex(tip);
        vertex(tip + back - side);
    }
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}
