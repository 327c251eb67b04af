#include "ViewportFixture.h"

#include <QTimer>

using namespace gravitas;

namespace {
const double kT = std::tan(22.5 * 3.14159265 / 180.0);
// 4 / 3 in single precision, as the aspect ratio is taken.
const double kWide = static_cast<float>(400.0f / 300.0f) * kT;

TEST_F(ViewportTest, FrustumSpansFortyFiveDegreesAcrossTheShorterSide) {
    struct Case {
        const char* name;
        int width, height;
        double right, top;
    } cases[] = {
        {"wide 400x300", 400, 300, kWide, kT},
        {"tall 300x400", 300, 400, kT, kWide},
        {"square", 300, 300, kT, kT},
    };
    for (const Case& c : cases) {
        open(c.width, c.height);
        frame();
        const auto m = glMatrix(GL_PROJECTION_MATRIX);
        // A symmetric glFrustum at near 1 has m[0] = 1 / right, m[5] = 1 / top.
        EXPECT_NEAR(1.0 / m[0], c.right, 1e-6) << c.name;
        EXPECT_NEAR(1.0 / m[5], c.top, 1e-6) << c.name;
        EXPECT_EQ(m[8], 0.0) << c.name;
        EXPECT_EQ(m[9], 0.0) << c.name;
        EXPECT_NEAR(m[14] / (m[10] - 1.0), 1.0, 1e-9) << c.name;
        // GL keeps single precision: a far plane of 1e10 leaves m[10] at -1.
        EXPECT_NEAR(m[10], -1.0, 1e-6) << c.name;
        EXPECT_EQ(m[11], -1.0) << c.name;
        EXPECT_EQ(view().trackball->width, c.width) << c.name;
        EXPECT_EQ(view().trackball->height, c.height) << c.name;
    }
}

// A size the document stored before the first frame must not leave the projection unset.
TEST_F(ViewportTest, FirstFrameLoadsTheProjectionWhenTheSizeIsAlreadyStored) {
    open(400, 300);
    view().trackball->setSize(400, 300);
    frame();
    EXPECT_NEAR(1.0 / glMatrix(GL_PROJECTION_MATRIX)[5], kT, 1e-6);
}

// Opening a document stores the view's size after the window's first frames (a resize draws at
// once); the window then takes that size, and the projection must follow it.
TEST_F(ViewportTest, ProjectionFollowsASizeStoredAfterTheFirstFrame) {
    open(400, 300);
    frame();
    view().trackball->setSize(300, 400);
    gl->resize(300, 400);
    frame();
    const auto m = glMatrix(GL_PROJECTION_MATRIX);
    EXPECT_NEAR(1.0 / m[0], kT, 1e-6);
    EXPECT_NEAR(1.0 / m[5], kWide, 1e-6);
}

TEST_F(ViewportTest, ViewportsAreNumberedInCreationOrder) {
    EXPECT_STREQ(view().name, "View 0");
    GravitasGL second(session, session.addView());
    EXPECT_STREQ(second.view()->name, "View 1");
    EXPECT_EQ(session.world().nextViewId, 102);
}

TEST_F(ViewportTest, RedrawTimerTicksTwentyFourTimesASecond) {
    ASSERT_NE(gl->redrawTimer(), nullptr);
    EXPECT_TRUE(gl->redrawTimer()->isActive());
    EXPECT_FALSE(gl->redrawTimer()->isSingleShot());
    EXPECT_EQ(gl->redrawTimer()->interval(), 41);
}

TEST_F(ViewportTest, TrackingPlacesTheCameraBehindTheTrackedPoint) {
    struct Case {
        const char* name;
        Vector velocity;
        bool trackBody, trackCenterOfMass;
        Vector focus, camera;
    } cases[] = {
        {"body at rest", {}, true, false, {10, 20, 30}, {-190, -180, -170}},
        {"body moving along +x", {5, 0, 0}, true, false, {10, 20, 30}, {-190, 20, 30}},
        {"body wins over centre of mass", {5, 0, 0}, true, true, {10, 20, 30}, {-190, 20, 30}},
        // Masses 1 at (10, 20, 30) and 3 at (50, 20, 30): centre (40, 20, 30).
        {"centre of mass at rest", {}, false, true, {40, 20, 30}, {-160, -180, -170}},
        {"centre of mass moving along -z", {0, 0, -2}, false, true, {40, 20, 30}, {40, 20, 230}},
    };
    for (const Case& c : cases) {
        session.world().reset();
        open(400, 400);
        Body* tracked = addBody({10, 20, 30}, 5);
        tracked->velocity = c.velocity;
        Body* other = addBody({50, 20, 30}, 5);
        other->mass = 3.0;
        other->velocity = c.velocity;
        view().trackBody = c.trackBody;
        view().trackBodyId = tracked->bodyId;
        view().trackCenterOfMass = c.trackCenterOfMass;
        frame();
        const Vector f = view().cameraFocus, p = view().cameraPosition;
        EXPECT_NEAR(f.x, c.focus.x, 1e-9) << c.name;
        EXPECT_NEAR(f.y, c.focus.y, 1e-9) << c.name;
        EXPECT_NEAR(f.z, c.focus.z, 1e-9) << c.name;
        EXPECT_NEAR(p.x, c.camera.x, 1e-9) << c.name;
        EXPECT_NEAR(p.y, c.camera.y, 1e-9) << c.name;
        EXPECT_NEAR(p.z, c.camera.z, 1e-9) << c.name;
    }
}

// The tracked body is drawn at the centre of the picture: the look-at follows the camera, also
// when the camera looks straight along the up direction (a body moving along y).
TEST_F(ViewportTest, TrackedMovingBodyIsDrawnAtTheCentre) {
    Body* b = addBody({300, -200, 50}, 3, {0, 1, 0});
    view().trackBody = true;
    view().trackBodyId = b->bodyId;
    view().selectedBodyId = b->bodyId;
    view().gridEnabled = false;
    const struct {
        const char* name;
        Vector velocity;
    } cases[] = {{"along z", {0, 0, 7}}, {"along +y", {0, 7, 0}}, {"along -y", {0, -7, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        b->velocity = c.velocity;
        const QImage image = gl->captureView();
        EXPECT_EQ(pixelAt(image, {200, 200}), qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));
    }
}

TEST_F(ViewportTest, DeletedTrackedBodyLeavesTheCameraWhereItWas) {
    Body* b = addBody({10, 20, 30}, 5);
    view().trackBody = true;
    view().trackBodyId = b->bodyId;
    frame();
    session.world().deleteBody(b->bodyId);
    frame();
    EXPECT_EQ(view().trackBodyId, 0);
    EXPECT_TRUE(view().trackBody);
    EXPECT_EQ(view().cameraPosition.x, -190.0);
    EXPECT_EQ(view().cameraFocus.z, 30.0);
}
} // namespace
