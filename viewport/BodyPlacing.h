#pragma once

#include "NewBody.h"
#include "Vector.h"

#include <QCoreApplication>
#include <QPointF>

#include <optional>

class QLabel;
class QWidget;
namespace gravitas {
class View;
class World;
} // namespace gravitas

// A viewport's "Place body" mode. A press puts a new body in the plane through the focus that
// faces the camera, a drag gives it the velocity that the rubber-band arrow shows (drawn as the
// view draws velocities) with its speed in the document's units beside it, and the release throws
// it. With the orbit modifier (Shift) held, the body gets the velocity of a circular orbit about
// the body that pulls hardest at its place instead. A click without a drag makes a body at rest.
class BodyPlacing {
    Q_DECLARE_TR_FUNCTIONS(BodyPlacing)
public:
    static constexpr Qt::KeyboardModifier kOrbitModifier = Qt::ShiftModifier;

    // The speed label is a child of the viewport.
    explicit BodyPlacing(QWidget* viewport);

    bool active() const { return active_; }
    // Leaving the mode drops a throw in progress.
    void setActive(bool active);
    bool dragging() const { return start_.has_value(); }

    // Window points in logical pixels, y down from the top edge, as the view's trackball takes
    // them.
    void press(const gravitas::World& world, const gravitas::View& view, QPointF point, bool orbit);
    void drag(const gravitas::World& world, const gravitas::View& view, QPointF point, bool orbit);
    // The body to make, in the view of that id; none without a press.
    std::optional<BodyThrow> release(const gravitas::World& world, const gravitas::View& view,
                                     int viewId, QPointF point, bool orbit);
    void cancel();

    // The arrow, into the frame just drawn with the view's camera still loaded; nothing unless
    // dragging.
    void drawArrow(const gravitas::View& view) const;

private:
    // The velocity for the pointer at that point, and the label saying it.
    void follow(const gravitas::World& world, const gravitas::View& view, QPointF point,
                bool orbit);

    QWidget* viewport_;
    QLabel* label_;
    bool active_ = false;
    // Where the press was, in the window and in the world.
    QPointF pressedAt_;
    std::optional<gravitas::Vector> start_;
    gravitas::Vector velocity_;
    bool orbit_ = false;
};
