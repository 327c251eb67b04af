#include "ViewportFixture.h"

namespace {

class LightingTest : public ViewportTest {
protected:
    void SetUp() override {
        open(320, 240);
        view().gridEnabled = false;
    }

    // The colour at the middle of a body of this radius seen from 5 radii away: the same picture
    // whatever the radius.
    QRgb centreOfBodyWithRadius(double radius) {
        session.world().bodies->removeAll();
        addBody({}, radius, {0.5f, 0.25f, 0.75f});
        view().cameraPosition = {0, 0, 5 * radius};
        const QImage image = gl->captureView();
        return image.pixel(image.width() / 2, image.height() / 2);
    }
};

TEST_F(LightingTest, LargeBodiesAreLitLikeSmallOnes) {
    const QRgb small = centreOfBodyWithRadius(1);
    for (const double radius : {10.0, 1000.0}) {
        SCOPED_TRACE(radius);
        const QRgb large = centreOfBodyWithRadius(radius);
        EXPECT_NEAR(qRed(large), qRed(small), 2);
        EXPECT_NEAR(qGreen(large), qGreen(small), 2);
        EXPECT_NEAR(qBlue(large), qBlue(small), 2);
    }
}

} // namespace
