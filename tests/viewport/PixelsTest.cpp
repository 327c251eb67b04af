#include "ViewportFixture.h"

#include <QWidget>

using namespace gravitas;

namespace {
int countPixels(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color;
    return n;
}

QRgb rgb(const std::array<float, 3>& c) {
    return qRgb(qRound(c[0] * 255), qRound(c[1] * 255), qRound(c[2] * 255));
}

class PixelsTest : public ViewportTest {
protected:
    void SetUp() override {
        open(640, 480);
        view().gridEnabled = false;
    }
};

TEST_F(PixelsTest, CaptureIsOneOpaqueRgbFrameOfTheViewportSize) {
    const QImage image = gl->captureView();
    EXPECT_EQ(image.size(), deviceSize(640, 480));
    EXPECT_TRUE(image.format() == QImage::Format_RGB888 || image.format() == QImage::Format_RGB32);
    EXPECT_FALSE(image.hasAlphaChannel());
    // Cleared to black with alpha 0: black all over.
    EXPECT_EQ(countPixels(image, qRgb(0, 0, 0)), image.width() * image.height());
}

// A selected body is drawn unlit, in exactly its colour; above the centre it is in the top half.
TEST_F(PixelsTest, CaptureShowsTheBodyWhereItIsDrawnTheRightWayUp) {
    const std::array<float, 3> color{0.2f, 0.6f, 1.0f};
    const Body* b = addBody({0, 100, 0}, 20, color);
    view().selectedBodyId = b->bodyId;
    const QImage image = gl->captureView();
    const QPointF at = screenPoint(b->position);
    ASSERT_LT(at.y(), 240);
    EXPECT_EQ(pixelAt(image, at), rgb(color));
    EXPECT_EQ(pixelAt(image, {at.x(), 480 - at.y()}), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(0, 0, 0));
}

TEST_F(PixelsTest, CaptureMatchesTheFrameQtShows) {
    view().gridEnabled = true;
    addBody({50, 60, 0}, 25, {1, 0.5f, 0});
    addBody({-80, -30, 40}, 15, {0, 0.7f, 0.3f});
    const QImage ours = gl->captureView().convertToFormat(QImage::Format_RGB32);
    const QImage qts = gl->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ours.size(), qts.size());
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            differing += qRed(ours.pixel(x, y)) != qRed(qts.pixel(x, y)) ||
                         qGreen(ours.pixel(x, y)) != qGreen(qts.pixel(x, y)) ||
                         qBlue(ours.pixel(x, y)) != qBlue(qts.pixel(x, y));
    EXPECT_EQ(differing, 0);
}

TEST_F(PixelsTest, CaptureStaysValidAfterLaterFrames) {
    Body* b = addBody({}, 30, {1, 0, 0});
    view().selectedBodyId = b->bodyId;
    const QImage first = gl->captureView();
    const QImage kept = first.copy();
    b->color[0] = 0.0f;
    b->color[2] = 1.0f;
    b->position = {200, 0, 0};
    frame();
    const QImage second = gl->captureView();
    frame();
    EXPECT_EQ(first, kept);
    EXPECT_NE(first, second);
    EXPECT_EQ(pixelAt(first, {320, 240}), qRgb(255, 0, 0));
}

// While nothing has changed since the last frame, the picture is read back without drawing.
TEST_F(PixelsTest, CurrentPictureIsTheFrameShownUntilTheViewChanges) {
    Body* b = addBody({}, 30, {1, 0, 0});
    view().selectedBodyId = b->bodyId;
    frame();
    const std::uint64_t drawn = gl->frameCount();
    const QImage shown = gl->currentPicture();
    EXPECT_EQ(gl->frameCount(), drawn);
    EXPECT_EQ(shown, gl->captureView());
    EXPECT_EQ(pixelAt(shown, {320, 240}), qRgb(255, 0, 0));

    b->color[0] = 0.0f;
    b->color[2] = 1.0f;
    session.noteChange();
    const QImage changed = gl->currentPicture();
    EXPECT_EQ(gl->frameCount(), drawn + 2);
    EXPECT_EQ(pixelAt(changed, {320, 240}), qRgb(0, 0, 255));
}

// Off screen the same picture is drawn at another size; one beyond what GL can hold is none, and
// either way the viewport draws at its own size again.
TEST_F(PixelsTest, OffScreenCaptureIsThePictureAtTheRequestedSize) {
    const std::array<float, 3> color{0.2f, 0.6f, 1.0f};
    const Body* b = addBody({0, 100, 0}, 20, color);
    view().selectedBodyId = b->bodyId;
    const QImage onScreen = gl->captureView();
    const QSize larger = deviceSize(640, 480) * 3;
    const QImage large = gl->captureView(larger);
    ASSERT_EQ(large.size(), larger);
    const QPointF at = screenPoint(b->position) * 3;
    EXPECT_EQ(pixelAt(large, at), rgb(color));
    EXPECT_EQ(pixelAt(large, {at.x(), 3 * 480 - at.y()}), qRgb(0, 0, 0));
    EXPECT_EQ(large.pixel(0, 0), qRgb(0, 0, 0));

    EXPECT_TRUE(gl->captureView(QSize(1 << 20, 8)).isNull());
    EXPECT_TRUE(gl->captureView(QSize(0, 480)).isNull());
    EXPECT_EQ(gl->captureView(), onScreen);
}

// Lit bodies are shaded toward their rim; the selected one is flat; deselecting shades it again.
TEST_F(PixelsTest, SelectedBodyIsUnshadedAndOthersAreLit) {
    const std::array<float, 3> color{0.5f, 0.25f, 0.75f};
    Body* b = addBody({}, 1, color);
    const QPointF centre(320, 240);
    // Radius 1 at distance 400 spans about 1.5 pixels: view from close up instead.
    view().cameraPosition = {0, 0, 5};
    const QPointF nearRim(320 + 80, 240); // the sphere's rim lies about 118 pixels out

    view().selectedBodyId = b->bodyId;
    QImage image = gl->captureView();
    EXPECT_EQ(pixelAt(image, centre), rgb(color));
    EXPECT_EQ(pixelAt(image, nearRim), rgb(color));

    view().selectedBodyId = 0;
    image = gl->captureView();
    EXPECT_NE(pixelAt(image, centre), rgb(color));
    EXPECT_GT(qBlue(pixelAt(image, centre)), qBlue(pixelAt(image, nearRim)));
    EXPECT_GT(qBlue(pixelAt(image, nearRim)), 0);
}

TEST_F(PixelsTest, GridIsDrawnInItsColourWhenEnabled) {
    view().gridColor[0] = 0.2f;
    view().gridColor[1] = 0.4f;
    view().gridColor[2] = 0.6f;
    const QRgb gridColor = rgb({0.2f, 0.4f, 0.6f});
    EXPECT_EQ(countPixels(gl->captureView(), gridColor), 0);
    view().gridEnabled = true;
    EXPECT_GT(countPixels(gl->captureView(), gridColor), 1000);
    view().gridSpacing = 0.5;
    const QImage noLattice = gl->captureView();
    EXPECT_EQ(countPixels(noLattice, gridColor), 0);
    // The axis marker stays: reddish on the +x arm.
    EXPECT_GT(qRed(pixelAt(noLattice, screenPoint({2, 0, 0}))), 100);
}

// A far body would make the uncapped lattice hundreds of millions of lines; the frame still ends.
TEST_F(PixelsTest, FarBodyDoesNotFreezeTheGrid) {
    view().gridEnabled = true;
    addBody({3e9, 0, 0}, 1);
    addBody({0, -2e9, 5e8}, 1);
    const QImage image = gl->captureView();
    EXPECT_EQ(image.size(), deviceSize(640, 480));
}

TEST_F(PixelsTest, TwoViewportsKeepTheirOwnGlState) {
    addBody({}, 10);
    TestSession otherSession;
    otherSession.world().createBody()->radius = 50;
    GravitasGL other(otherSession, otherSession.addView());
    other.resize(200, 500);
    other.show();
    frame();
    const auto projection = glMatrix(GL_PROJECTION_MATRIX);
    const auto modelView = glMatrix(GL_MODELVIEW_MATRIX);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());

    other.view()->cameraPosition = {0, 300, 300};
    other.grabFramebuffer();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 250), QPointF(100, 250),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&other, &press);
    EXPECT_NE(other.view()->selectedBodyId, 0);

    EXPECT_EQ(glMatrix(GL_PROJECTION_MATRIX), projection);
    EXPECT_EQ(glMatrix(GL_MODELVIEW_MATRIX), modelView);
    std::array<GLint, 4> after{};
    glGetIntegerv(GL_VIEWPORT, after.data());
    EXPECT_EQ(after, viewport);
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(mode, GL_RENDER);
}

// Moving the viewport into another window keeps its context when contexts are shared and
// replaces it when they are not; drawing and picking go on either way.
TEST_F(PixelsTest, ViewportDrawsAfterMovingToAnotherWindow) {
    Body* b = addBody({}, 30, {1, 1, 0});
    for (const bool shared : {true, false}) {
        // Qt warns that the attribute belongs before the application; its widgets read it live.
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, shared);
        QWidget first, second;
        for (QWidget* window : {&first, &second}) {
            gl->setParent(window);
            gl->resize(640, 480);
            window->resize(640, 480);
            window->show();
            gl->show();
            QApplication::processEvents();
            view().selectedBodyId = b->bodyId;
            EXPECT_EQ(pixelAt(gl->captureView(), {320, 240}), qRgb(255, 255, 0)) << shared;
            view().selectedBodyId = 0;
            click({320, 240});
            EXPECT_EQ(view().selectedBodyId, b->bodyId) << shared;
        }
        gl->setParent(nullptr); // the fixture deletes it
    }
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
}
} // namespace

namespace {
TEST(HiddenViewport, CapturesBeforeItWasEverShown) {
    TestSession session;
    Body* b = session.world().createBody();
    b->radius = 40;
    b->color[1] = 1.0f;
    GravitasGL gl(session, session.addView());
    gl.view()->selectedBodyId = b->bodyId;
    gl.view()->gridEnabled = false;
    gl.resize(320, 200);
    const QImage image = gl.captureView();
    ASSERT_EQ(image.size(), QSize(320, 200) * gl.devicePixelRatioF());
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), qRgb(128, 255, 128));
}
} // namespace
