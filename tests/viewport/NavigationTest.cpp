#include "ViewportFixture.h"

#include "ExpectVector.h"

#include <vector>

using namespace gravitas;

namespace {

TEST_F(ViewportTest, KeyZoomMovesTheCameraATenthOfTheWay) {
    gl->keyZoomIn();
    EXPECT_DOUBLE_EQ(view().cameraPosition.z, 360.0);
    // The step is a tenth of the current distance, so zooming out does not undo zooming in: 400 -
    // 40 = 360, then 360 + 36 = 396.
    gl->keyZoomOut();
    EXPECT_DOUBLE_EQ(view().cameraPosition.z, 396.0);
    gl->zoomCamera(0.0);
    EXPECT_DOUBLE_EQ(view().cameraPosition.z, 396.0);
    EXPECT_EQ(view().cameraFocus.z, 0.0);
}

TEST_F(ViewportTest, ZoomInATrackingModeScalesTheAutoDistance) {
    view().trackCenterOfMass = true;
    gl->keyZoomIn();
    EXPECT_DOUBLE_EQ(view().autoDistance, 180.0);
    // A zoom this large takes the distance to zero or past it. The camera itself stays at 400,
    // since zooming acts on autoDistance while tracking.
    gl->zoomCamera(20.0);
    EXPECT_LE(view().autoDistance, 0.0);
    EXPECT_EQ(view().cameraPosition.z, 400.0);
}

// Fine wheels send less than a notch per event: the angle adds up until one is full.
TEST_F(ViewportTest, WheelZoomsByWholeNotches) {
    wheel(60);
    EXPECT_EQ(view().cameraPosition.z, 400.0);
    wheel(60);
    EXPECT_DOUBLE_EQ(view().cameraPosition.z, 360.0);
    // The full notch before used up the stored angle, so one notch back acts at once.
    wheel(-120);
    EXPECT_DOUBLE_EQ(view().cameraPosition.z, 396.0);
    view().trackBody = true;
    wheel(240); // two notches at once: one call with 2
    EXPECT_DOUBLE_EQ(view().autoDistance, 180.0);
}

// The centre of the pixels of one colour, in logical pixels.
QPointF centreOf(const QImage& image, QRgb color, double ratio) {
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    return n > 0 ? QPointF(sx / n, sy / n) / ratio : QPointF(-1, -1);
}

// The wheel zooms toward what is under the cursor: a body there, off the focus plane, stays under
// it (within a pixel) while it grows; on empty space the focus plane's point does.
TEST_F(ViewportTest, WheelZoomKeepsThePointUnderTheCursor) {
    addBody(Vector(60, 40, 100), 6.0, {1, 0, 0});
    view().showVectors = false;
    view().gridEnabled = false;
    const double ratio = gl->devicePixelRatioF();
    // Unlit, the selected body is drawn in its flat colour.
    view().selectedBodyId = 100;
    const QRgb red = qRgb(255, 0, 0);
    const QPointF at = centreOf(gl->captureView(), red, ratio);
    ASSERT_GT(at.x(), 0);
    for (const int angle : {360, -240}) {
        SCOPED_TRACE(angle);
        wheel(angle, at);
        const QPointF now = centreOf(gl->captureView(), red, ratio);
        EXPECT_NEAR(now.x(), at.x(), 1.0);
        EXPECT_NEAR(now.y(), at.y(), 1.0);
    }
    EXPECT_NEAR((view().cameraPosition - view().cameraFocus).magnitude(),
                400.0 * 0.9 * 0.9 * 0.9 * 1.1 * 1.1, 1e-9);

    // Empty space at a quarter of the width: the focus plane's point x = -w/4 there stays.
    view().cameraPosition = Vector(0, 0, 400);
    view().cameraFocus = Vector();
    gl->captureView();
    wheel(120, QPointF(gl->width() / 4.0, gl->height() / 2.0));
    const double halfWidth = 400.0 * std::tan(22.5 * 3.14159265 / 180.0);
    EXPECT_NEAR(view().cameraFocus.x, -0.5 * halfWidth * 0.1, 1e-9);
    EXPECT_NEAR(view().cameraPosition.z, 360.0, 1e-9);
    EXPECT_EQ(view().selectedBodyId, 100); // the wheel selects nothing
}

TEST_F(ViewportTest, DoubleClickOnABodyAsksToFollowIt) {
    addBody(Vector(0, 0, 0), 20.0);
    gl->captureView();
    std::vector<int> asked;
    QObject::connect(gl.get(), &GravitasGL::followRequested, [&](int id) { asked.push_back(id); });
    const QPointF middle(200, 200);
    mouse(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, middle, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(asked, std::vector<int>{100});
    // On empty space a double click is a click: it clears the selection and asks nothing.
    mouse(QEvent::MouseButtonDblClick, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(view().selectedBodyId, 0);
}

TEST_F(ViewportTest, PanMovesCameraAndFocusAThirtiethAlongThePlane) {
    struct Case {
        const char* name;
        int plane;
        void (GravitasGL::*command)();
        Vector step;
    } cases[] = {
        {"XY up", PanXY, &GravitasGL::keyPanUp, {0, 10, 0}},
        {"XY down", PanXY, &GravitasGL::keyPanDown, {0, -10, 0}},
        {"XY right", PanXY, &GravitasGL::keyPanRight, {10, 0, 0}},
        {"XY left", PanXY, &GravitasGL::keyPanLeft, {-10, 0, 0}},
        {"XZ up", PanXZ, &GravitasGL::keyPanUp, {0, 0, 10}},
        {"XZ right", PanXZ, &GravitasGL::keyPanRight, {10, 0, 0}},
        {"YZ up", PanYZ, &GravitasGL::keyPanUp, {0, 0, 10}},
        {"YZ left", PanYZ, &GravitasGL::keyPanLeft, {0, -10, 0}},
        {"unknown plane", 0, &GravitasGL::keyPanUp, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        view().cameraPosition = {0, 0, 300};
        view().cameraFocus = {};
        session.views().setPanType(c.plane);
        (gl.get()->*c.command)();
        SCOPED_TRACE(c.name);
        expectVectorNear(view().cameraFocus, c.step, 1e-9);
        expectVectorNear(view().cameraPosition, Vector(0, 0, 300) + c.step, 1e-9);
    }
}

// Dragging down by 48 of 400 pixels moves camera and focus back by 48 / (20 * 400) of their
// distance; dragging up moves them forward.
TEST_F(ViewportTest, RightOrControlDragDolliesAlongTheLineOfSight) {
    frame();
    Body* b = addBody({}, 5);
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        double dy;
    } cases[] = {
        {"right drag down", Qt::RightButton, Qt::NoModifier, 48},
        {"right drag up", Qt::RightButton, Qt::NoModifier, -48},
        {"control drag down", Qt::LeftButton, Qt::ControlModifier, 48},
    };
    for (const Case& c : cases) {
        view().cameraPosition = {0, 0, 400};
        view().cameraFocus = {};
        // The press at (100, 100) is off the body, which shows at (200, 200), so a pick would
        // clear this selection.
        view().selectedBodyId = b->bodyId;
        drag({100, 100}, {100, 100 + c.dy}, c.button, c.modifiers);
        // The factor is rounded to float here because that rounding, up to about 1e-7 once
        // multiplied by 400, is coarser than the 1e-9 tolerance. Dragging down gives -48 / 20 /
        // 400 = -0.006, so the camera ends near 402.4 and the focus near 2.4.
        const double k = static_cast<float>(static_cast<double>(-c.dy / 20.0f) / 400.0);
        EXPECT_NEAR(view().cameraPosition.z, 400.0 - k * 400.0, 1e-9) << c.name;
        EXPECT_NEAR(view().cameraFocus.z, -k * 400.0, 1e-9) << c.name;
        EXPECT_EQ(view().selectedBodyId, b->bodyId) << c.name << ": no pick";
        EXPECT_EQ(view().trackball->rotation.w, 1.0) << c.name << ": no rotation";
        EXPECT_FALSE(view().trackball->rightDragging) << c.name;
    }
}

TEST_F(ViewportTest, LeftDragRotatesOnlyWithTheTrackballEnabled) {
    frame();
    // With the trackball off, the left button must not rotate and the right button must not dolly.
    view().trackballEnabled = false;
    drag({200, 200}, {300, 200}, Qt::LeftButton);
    drag({200, 200}, {200, 300}, Qt::RightButton);
    EXPECT_EQ(view().trackball->rotation.w, 1.0);
    EXPECT_EQ(view().cameraPosition.z, 400.0);

    view().trackballEnabled = true;
    drag({200, 200}, {300, 200}, Qt::LeftButton);
    // Half way to the right edge: a rotation of 60 degrees about -y.
    EXPECT_NEAR(view().trackball->rotation.w, std::cos(M_PI / 6), 1e-9);
    // A unit quaternion holds the cosine and sine of half the angle. For 60 degrees that is 30, so
    // w is about 0.866 and v.y is -0.5.
    EXPECT_NEAR(view().trackball->rotation.v.y, -std::sin(M_PI / 6), 1e-9);
    EXPECT_FALSE(view().trackball->dragging);
}

// Input before the first frame meets a trackball without a size and changes nothing.
TEST(ViewportWithoutSize, IgnoresDragsBeforeTheFirstFrame) {
    TestSession session;
    GravitasGL gl(session, session.addView());
    gl.resize(300, 300);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        for (QEvent::Type type :
             {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(10, 50), QPointF(10, 50), button, button,
                              Qt::NoModifier);
            QApplication::sendEvent(&gl, &event);
        }
    }
    EXPECT_EQ(gl.view()->cameraPosition.z, 400.0);
    EXPECT_EQ(gl.view()->trackball->rotation.w, 1.0);
}

TEST_F(ViewportTest, SelectionStepsThroughExistingIdsAndWraps) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        int nextBodyId;
        int start;
        bool forward;
        int expected;
    } cases[] = {
        {"next skips deleted", {100, 102, 105}, 106, 102, true, 105},
        {"next wraps to 100", {100, 102, 105}, 106, 105, true, 100},
        {"previous wraps to the last", {100, 102, 105}, 106, 100, false, 105},
        {"previous skips deleted", {100, 102, 105}, 106, 105, false, 102},
        {"next from nothing", {100, 102, 105}, 106, 0, true, 100},
        {"previous from nothing", {100, 102, 105}, 106, 0, false, 105},
        {"list order does not matter", {105, 100, 102}, 106, 100, true, 102},
        // One step over ids far apart: a search id by id would take two thousand million looks.
        {"next over a huge gap", {100, 2000000000}, 2000000001, 100, true, 2000000000},
        {"previous over a huge gap", {100, 2000000000}, 2000000001, 100, false, 2000000000},
        // Ids below 100 from a document: the id-by-id search finds them only going up from
        // below them; otherwise the existing bodies are stepped through in id order.
        {"next below 100", {5, 7}, 100, 0, true, 5},
        {"next wraps below 100", {5, 7}, 100, 7, true, 5},
        {"previous below 100", {5, 7}, 100, 7, false, 5},
        {"previous wraps below 100", {5, 7}, 100, 5, false, 7},
    };
    for (const Case& c : cases) {
        session.world().reset();
        for (int id : c.ids)
            session.world().createBody()->bodyId = id;
        session.world().nextBodyId = c.nextBodyId;
        view().selectedBodyId = c.start;
        c.forward ? gl->keySelectNext() : gl->keySelectPrev();
        EXPECT_EQ(view().selectedBodyId, c.expected) << c.name;
    }
}

// The search has to end although there is no body to find, and the stale id stays selected.
TEST_F(ViewportTest, SelectionStepWithoutBodiesDoesNothing) {
    view().selectedBodyId = 104;
    gl->keySelectNext();
    gl->keySelectPrev();
    EXPECT_EQ(view().selectedBodyId, 104);
}

TEST_F(ViewportTest, DeleteRemovesTheSelectedBodyOnly) {
    Body* a = addBody({}, 1);
    const int keep = addBody({}, 1)->bodyId;
    const int gone = a->bodyId;
    view().selectedBodyId = gone;
    gl->keyDelete();
    EXPECT_EQ(session.world().findBody(gone), nullptr);
    EXPECT_EQ(view().selectedBodyId, gone);
    gl->keyDelete();
    EXPECT_EQ(session.world().bodies->getCount(), 1);
    EXPECT_NE(session.world().findBody(keep), nullptr);
}
} // namespace
