#include "ViewportFixture.h"

#include "ExpectVector.h"
#include "NewBody.h"

#include <QUndoStack>

#include <cmath>
#include <vector>

using namespace gravitas;

namespace {

// A viewport in the "Place body" mode that throws what it is given into its session, as the
// application does.
class PlacingTest : public ViewportTest {
protected:
    std::vector<BodyThrow> thrown;

    void SetUp() override {
        ViewportTest::SetUp();
        QObject::connect(gl.get(), &GravitasGL::bodyThrown, [this](const BodyThrow& t) {
            thrown.push_back(t);
            throwNewBody(session, t);
        });
        frame();
        gl->setPlacingBodies(true);
    }

    void key(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(gl.get(), &event);
    }
};

// The focus plane of the default camera is z = 0, and the view draws a velocity one length
// unit per unit of speed: the drag's length in the plane is the speed.
TEST_F(PlacingTest, ClickAndDragThrowsOneBodySizedAfterTheNewestThatUndoRemoves) {
    Body* model = addBody(Vector(-150, 0, 0), 2.0);
    model->mass = 3.0;
    const Vector place(40, -25, 0), velocity(60, 45, 0);
    const QPointF from = screenPoint(place), to = screenPoint(place + velocity);

    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    // The rubber band shows on the screen, not in a picture of the view.
    const QPointF middle = (from + to) / 2;
    const QRgb shown = pixelAt(gl->grabFramebuffer(), middle);
    EXPECT_GT(qRed(shown), 200);
    EXPECT_GT(qGreen(shown), 150);
    EXPECT_LT(qBlue(shown), 100);
    EXPECT_EQ(pixelAt(gl->captureView(), middle) & 0xffffff, 0u);
    EXPECT_EQ(session.world().bodies->getCount(), 1);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);

    ASSERT_EQ(thrown.size(), 1u);
    ASSERT_EQ(session.world().bodies->getCount(), 2);
    const Body& body = *session.world().findBody(view().selectedBodyId);
    expectVectorNear(body.position, place, 1e-9);
    expectVectorNear(body.velocity, velocity, 1e-9);
    EXPECT_EQ(body.mass, 3.0);
    EXPECT_EQ(body.radius, 2.0);
    // The camera did not turn.
    EXPECT_EQ(view().trackball->rotation.w, 1.0);

    // One step: undo takes the body and its selection away, redo brings both back.
    ASSERT_EQ(session.undoStack().count(), 1);
    session.undoStack().undo();
    EXPECT_EQ(session.world().bodies->getCount(), 1);
    EXPECT_EQ(view().selectedBodyId, 0);
    session.undoStack().redo();
    EXPECT_EQ(session.world().bodies->getCount(), 2);
    expectVectorNear(session.world().findBody(view().selectedBodyId)->velocity, velocity, 1e-9);
}

// The arrow is the velocity at the view's vector scale: at 2 a drag gives half the speed, and
// the arrow still ends under the pointer. A scale that is not a positive number counts as 1.
TEST_F(PlacingTest, TheDragIsTheVelocityAtTheViewsVectorScale) {
    addBody(Vector(-150, 0, 0), 2.0);
    const Vector place(40, -25, 0), drag(60, 45, 0);
    for (const auto& [scale, speedPerDrag] : {std::pair{2.0, 0.5}, {0.0, 1.0}}) {
        SCOPED_TRACE(scale);
        view().vectorScale = scale;
        const QPointF from = screenPoint(place), to = screenPoint(place + drag);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        EXPECT_GT(qRed(pixelAt(gl->grabFramebuffer(), from + (to - from) * 0.75)), 200);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        const Body& body = *session.world().findBody(view().selectedBodyId);
        expectVectorNear(body.velocity, speedPerDrag * drag, 1e-9);
    }
}

// The next body is sized after the selected one, the one the body palette shows.
TEST_F(PlacingTest, AClickMakesABodyAtRestAndTheCameraButtonsStillMoveTheCamera) {
    Body* selected = addBody(Vector(0, 100, 0), 5.0);
    selected->mass = 7.0;
    addBody(Vector(0, -100, 0), 1.0);
    view().selectedBodyId = selected->bodyId;
    click(screenPoint(Vector(30, 30, 0)));
    ASSERT_EQ(thrown.size(), 1u);
    const Body& body = *session.world().findBody(view().selectedBodyId);
    expectVectorNear(body.position, Vector(30, 30, 0), 1e-9);
    expectVector(body.velocity, Vector());
    EXPECT_EQ(body.mass, 7.0);
    EXPECT_EQ(body.radius, 5.0);

    drag({200, 200}, {200, 300}, Qt::RightButton);
    drag({200, 200}, {200, 300}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(thrown.size(), 1u);
    EXPECT_GT(view().cameraPosition.z, 400.0);

    // Esc drops a throw in progress and asks to leave the mode.
    int endRequests = 0;
    QObject::connect(gl.get(), &GravitasGL::placingEndRequested, [&] { ++endRequests; });
    mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    key(Qt::Key_Escape);
    mouse(QEvent::MouseButtonRelease, {150, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(endRequests, 1);
    EXPECT_EQ(thrown.size(), 1u);

    // Out of the mode, the left button picks and turns the view again.
    gl->setPlacingBodies(false);
    drag({200, 200}, {300, 200}, Qt::LeftButton);
    EXPECT_EQ(thrown.size(), 1u);
    EXPECT_LT(view().trackball->rotation.w, 1.0);
}

// Shift: a circular orbit about the body that pulls hardest at the click, whatever the drag,
// anticlockwise as seen, with the primary's velocity added. The speed about the primary is
// sqrt(G (M + m) / r), sqrt(G M / r) for a light body.
TEST_F(PlacingTest, ShiftGivesTheCircularOrbitAboutTheStrongestAttractor) {
    session.world().gravitationalConstant = 2.0;
    Body* primary = addBody(Vector(20, 10, 0), 3.0);
    primary->mass = 1000.0;
    primary->velocity = Vector(1, -2, 0);
    // Heavier but far: it pulls less at the click.
    addBody(Vector(-190, 0, 0), 1.0)->mass = 5000.0;
    Body* light = addBody(Vector(0, 150, 0), 1.0);
    light->mass = 0.5;
    const Vector place(20, 60, 0); // 50 above the primary
    drag(screenPoint(place), screenPoint(Vector(-80, -80, 0)), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_TRUE(thrown[0].circular);
    const Body& body = *session.world().findBody(view().selectedBodyId);
    EXPECT_EQ(body.mass, 0.5);
    expectVectorNear(body.position, place, 1e-9);
    const double speed = std::sqrt(2.0 * (1000.0 + 0.5) / 50.0);
    // Above the primary, anticlockwise as seen from +z is towards -x.
    expectVectorNear(body.velocity, Vector(1 - speed, -2, 0), 1e-9);

    // Without a body to orbit, the drag gives the velocity.
    session.world().reset();
    frame();
    drag(screenPoint(Vector()), screenPoint(Vector(0, 70, 0)), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(session.world().bodies->getCount(), 1);
    expectVectorNear(bodyAt(session.world().bodies->getFirst())->velocity, Vector(0, 70, 0), 1e-9);
}

} // namespace
