#include "ViewportFixture.h"

#include "PositionPoint.h"
#include "SphereDetail.h"

#include <GL/glu.h>

#include <functional>
#include <map>
#include <tuple>

using namespace gravitas;

namespace {
class DrawingTest : public ViewportTest {
protected:
    void SetUp() override {
        open(640, 480);
        view().gridEnabled = false;
        view().showVectors = false; // nor the vectors' legend
    }

    // The world unit that covers one device pixel at the origin, seen by the default camera.
    double unitsPerPixel() const {
        const double t = std::tan(22.5 * 3.14159265 / 180.0);
        return 400.0 * t / (240.0 * gl->devicePixelRatioF());
    }

    // What the draw commands give alone, with the last frame's camera and GL state.
    QImage drawnAlone(const std::function<void()>& draw) {
        gl->makeCurrent();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        const QSize device = deviceSize(640, 480);
        QImage image(device, QImage::Format_RGB888);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, device.width(), device.height(), GL_RGB, GL_UNSIGNED_BYTE, image.bits());
        gl->doneCurrent();
        return image.mirrored();
    }

    // The body as one full-detail gluSphere.
    QImage fullDetailSphere(const Body& b) {
        return drawnAlone([&b] {
            GLUquadric* quadric = gluNewQuadric();
            glPushMatrix();
            glColor3fv(b.color);
            glTranslatef(float(b.position.x), float(b.position.y), float(b.position.z));
            glScalef(float(b.radius), float(b.radius), float(b.radius));
            gluSphere(quadric, 1.0, 24, 24);
            glPopMatrix();
            gluDeleteQuadric(quadric);
        });
    }
};

// Bodies of a few pixels and more are the full sphere to the pixel, also beside a crowd of
// small bodies drawn coarsely.
TEST_F(DrawingTest, ALargeBodyIsTheFullDetailSphere) {
    const struct {
        const char* name;
        double radiusPixels;
        Vector position;
    } cases[] = {
        {"4.5 pixels", 4.5, {20, 10, 0}},
        {"12 pixels", 12.0, {-30, 0, 50}},
        {"fills the view", 400.0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.world().reset();
        for (int i = 0; i < 200; ++i)
            addBody({-250.0 + 2.5 * i, -150.0 + 1.5 * i, -200}, 0.5, {0.3f, 0.9f, 0.5f});
        Body* big = addBody(c.position, c.radiusPixels * unitsPerPixel(), {0.9f, 0.6f, 0.2f});
        QImage frame = gl->captureView();
        // Only the big body's pixels: the crowd lies behind it or beside it.
        const QImage alone = fullDetailSphere(*big);
        int compared = 0, differing = 0;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                if (alone.pixel(x, y) != qRgb(0, 0, 0)) {
                    ++compared;
                    differing += frame.pixel(x, y) != alone.pixel(x, y);
                }
        EXPECT_GT(compared, 20);
        EXPECT_EQ(differing, 0);
    }
}

// Small bodies go to GL in parts of a bounded size: every one of them is drawn.
TEST_F(DrawingTest, EverySmallBodyOfAGreatCrowdIsDrawn) {
    const double unit = unitsPerPixel() * gl->devicePixelRatioF(); // a logical pixel
    std::vector<Vector> centres;
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 60; ++j)
            centres.push_back({(-297.0 + 6 * i) * unit, (-206.0 + 7 * j) * unit, 0});
    for (const Vector& c : centres)
        addBody(c, 1.2 * unitsPerPixel(), {0.9f, 0.9f, 0.9f});
    const QImage frame = gl->captureView();
    int missing = 0;
    for (const Vector& c : centres)
        missing += pixelAt(frame, screenPoint(c)) == qRgb(0, 0, 0);
    EXPECT_EQ(missing, 0);
}

// Trace points go to GL in one call; the picture is that of one point after another.
TEST_F(DrawingTest, TracePointsAreDrawnAsPointByPoint) {
    view().showVectors = false;
    for (int i = 0; i < 500; ++i) {
        auto* p = new PositionPoint;
        p->x = -200 + 0.8 * i;
        p->y = 100 * std::sin(i / 20.0);
        p->z = -50 + 0.3 * i;
        p->color[0] = float(i % 7) / 7;
        p->color[1] = 1.0f - float(i % 5) / 5;
        p->color[2] = 0.5f;
        session.world().tracePoints->appendObject(p);
    }
    const QImage frame = gl->captureView();
    const QImage expected = drawnAlone([this] {
        glDisable(GL_LIGHTING);
        glBegin(GL_POINTS);
        for (const ListNode* n = session.world().tracePoints->getFirst(); n; n = n->next) {
            const auto* p = static_cast<const PositionPoint*>(n->getData());
            glColor3fv(p->color);
            glVertex3f(float(p->x), float(p->y), float(p->z));
        }
        glEnd();
        glEnable(GL_LIGHTING);
    });
    EXPECT_EQ(frame, expected);
    EXPECT_NE(frame, drawnAlone([] {}));
}

// The side plane of the default camera passes (tan 22.5 * 400 * 4 / 3, 0, 0) at the origin's
// depth; a body just beyond it reaches in with its radius.
TEST_F(DrawingTest, ABodyReachingIntoTheViewIsDrawnAndPicked) {
    const double edge = std::tan(22.5 * 3.14159265 / 180.0) * 400.0 * 640.0 / 480.0;
    Body* b = addBody({edge + 10, 0, 0}, 30, {1, 1, 0});
    view().selectedBodyId = b->bodyId;
    const QImage image = gl->captureView();
    const QPointF rim(638, 240);
    EXPECT_EQ(pixelAt(image, rim), qRgb(255, 255, 0));
    view().selectedBodyId = 0;
    click(rim);
    EXPECT_EQ(view().selectedBodyId, b->bodyId);

    b->position.x = edge + 40; // now wholly outside
    EXPECT_EQ(pixelAt(gl->captureView(), rim), qRgb(0, 0, 0));
    click(rim);
    EXPECT_EQ(view().selectedBodyId, 0);
}

// Small bodies are drawn together; a click still finds the one under the cursor, also in front
// of a large one.
TEST_F(DrawingTest, ClickFindsABodyInACrowdOfSmallOnes) {
    std::vector<int> ids;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            ids.push_back(addBody({-190.0 + 20 * i, -190.0 + 20 * j, 0}, 1.5)->bodyId);
    frame();
    for (const int k : {0, 21, 210, 399}) {
        SCOPED_TRACE(k);
        const Body* b = session.world().findBody(ids[k]);
        click(screenPoint(b->position));
        EXPECT_EQ(view().selectedBodyId, b->bodyId);
    }
    // On the line of sight through the first small body, 100 farther.
    const Body* behind = addBody({-190 * 1.25, -190 * 1.25, -100}, 40);
    frame();
    click(screenPoint(session.world().findBody(ids[0])->position));
    EXPECT_EQ(view().selectedBodyId, ids[0]);
    click(screenPoint(session.world().findBody(ids[0])->position + Vector(4, 4, 0)));
    EXPECT_EQ(view().selectedBodyId, behind->bodyId);
}

// A body under 2 pixels across is drawn as a point, lit as the spheres are (in front of the
// light: the ambient 0.2 and the sphere's mean shade of its colour), and a click on that pixel
// picks it.
TEST_F(DrawingTest, ABodyDrawnAsAPointIsLitAndPicked) {
    Body* b = addBody({0, 0, 0}, 0.5 * unitsPerPixel(), {0.8f, 0.5f, 0.3f});
    view().selectedBodyId = 0;
    const QImage image = gl->captureView();
    const QPointF at = screenPoint(b->position);
    const double lit = 255 * (0.2 + sphere_detail::meanSphereShade());
    // The point lights one pixel beside its centre, and nothing else is lit.
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb p = image.pixel(x, y); p != qRgb(0, 0, 0)) {
                ++pixels;
                EXPECT_LE(std::abs(x + 0.5 - at.x() * gl->devicePixelRatioF()), 1.0);
                EXPECT_LE(std::abs(y + 0.5 - at.y() * gl->devicePixelRatioF()), 1.0);
                EXPECT_NEAR(qRed(p), 0.8 * lit, 2);
                EXPECT_NEAR(qGreen(p), 0.5 * lit, 2);
                EXPECT_NEAR(qBlue(p), 0.3 * lit, 2);
            }
    EXPECT_EQ(pixels, 1);
    click(at);
    EXPECT_EQ(view().selectedBodyId, b->bodyId);
    click(at + QPointF(6, 6));
    EXPECT_EQ(view().selectedBodyId, 0);
}
// Velocity (the body's colour) and acceleration (white) are arrows with a head at the tip, the
// velocity s and the acceleration s^2 long for the view's vector scale s.
TEST_F(DrawingTest, VectorsAreArrowsWithHeadsAtTheViewsScale) {
    view().gridEnabled = false;
    Body* b = addBody(Vector(), 0.05, {1, 0, 0});
    b->velocity = Vector(100, 0, 0);
    b->acceleration = Vector(0, 50, 0);
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    const QImage none = [&] {
        view().showVectors = false;
        return gl->captureView();
    }();
    view().showVectors = true;
    struct Case {
        double scale;
        double velocityTip, accelerationTip; // world units along x and y
    } cases[] = {{1.0, 100, 50}, {0.5, 50, 12.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        view().vectorScale = c.scale;
        const QImage frame = gl->captureView();
        const QPointF v = screenPoint(Vector(c.velocityTip, 0, 0));
        const QPointF a = screenPoint(Vector(0, c.accelerationTip, 0));
        const QPointF o = screenPoint(Vector());
        const double ratio = gl->devicePixelRatioF();
        // For each column (velocity) or row (acceleration) in logical pixels from the body, how
        // many device pixels of the arrow's colour it holds, within 20 pixels of its line (the
        // legend at the top right has both colours too).
        const auto profile = [&](QRgb color, bool columns) {
            std::map<int, int> count;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    if (frame.pixel(x, y) == color &&
                        std::abs(columns ? (y + 0.5) / ratio - o.y() : (x + 0.5) / ratio - o.x()) <
                            20.0)
                        ++count[static_cast<int>(std::floor(columns ? (x + 0.5) / ratio - o.x()
                                                                    : o.y() - (y + 0.5) / ratio))];
            return count;
        };
        for (const auto& [color, columns, tip] :
             {std::tuple{red, true, v.x() - o.x()}, std::tuple{white, false, o.y() - a.y()}}) {
            const std::map<int, int> p = profile(color, columns);
            ASSERT_FALSE(p.empty());
            // From the body to the tip, a line thin at its middle, a head wide behind the tip.
            EXPECT_NEAR(p.rbegin()->first, tip, 1.5);
            EXPECT_LE(p.at(static_cast<int>(tip / 2)), 2 * ratio);
            // A head is a third of a short arrow, 14 pixels of a long one.
            if (tip > 60) {
                EXPECT_GE(p.at(static_cast<int>(tip) - 12), 5 * ratio);
            }
        }
    }
    EXPECT_EQ(pixelAt(none, screenPoint(Vector(50, 0, 0))), black);
}

} // namespace
