#include "ViewportFixture.h"

#include <vector>

using namespace gravitas;

namespace {
// Two bodies on the line of sight in both orders of creation, so that neither the first nor the
// last drawn wins by chance; a row of bodies under one click, more hit records than a small
// selection buffer holds, also guards the selection pass against Mesa 22, which crashes calling a
// sphere display list in selection mode.
TEST_F(ViewportTest, ClickSelectsTheNearestBodyUnderTheCursor) {
    struct Case {
        const char* name;
        std::vector<double> zs; // in order of creation; the camera looks down from z = 400
        double frontZ;
    } cases[] = {
        {"front body created first", {100, -100}, 100},
        {"back body created first", {-100, 100}, 100},
        {"ten in a row, the front one in the middle",
         {-250, -200, -150, -100, 250, 0, 50, 100, 150, 200},
         250},
    };
    for (const Case& c : cases) {
        session.world().reset();
        open(400, 400);
        int frontId = 0;
        for (double z : c.zs) {
            // The farther body is the larger, so that it covers the front one's whole disc.
            const Body* b = addBody({0, 0, z}, 20 - z / 20);
            if (z == c.frontZ)
                frontId = b->bodyId;
        }
        frame();
        click(screenPoint({0, 0, c.frontZ}));
        EXPECT_EQ(view().selectedBodyId, frontId) << c.name;
    }
}

TEST_F(ViewportTest, ClickSelectsALoneBodyAndEmptySpaceClears) {
    const Body* left = addBody({-120, 50, 0}, 8);
    const Body* right = addBody({120, -50, 0}, 8);
    frame();
    click(screenPoint(left->position));
    EXPECT_EQ(view().selectedBodyId, left->bodyId);
    click(screenPoint(right->position));
    EXPECT_EQ(view().selectedBodyId, right->bodyId);
    click({390, 10});
    EXPECT_EQ(view().selectedBodyId, 0);
}

// The grid lines and the axis marker are hit too, outside any name.
TEST_F(ViewportTest, ClickOnABodyOverTheAxisMarkerAndAGridLineSelectsTheBody) {
    const Body* b = addBody({}, 4);
    frame();
    click(screenPoint({}));
    EXPECT_EQ(view().selectedBodyId, b->bodyId);
}

TEST_F(ViewportTest, ControlClickSelectsNothing) {
    const Body* b = addBody({}, 20);
    frame();
    click(screenPoint({}), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(view().selectedBodyId, 0);
    view().selectedBodyId = 12345;
    click(screenPoint(b->position), Qt::RightButton);
    EXPECT_EQ(view().selectedBodyId, 12345);
}

TEST_F(ViewportTest, ClickInATallViewportSelectsTheBodyDrawnThere) {
    open(300, 500);
    const Body* high = addBody({40, 150, 0}, 6);
    const Body* low = addBody({-40, -150, 0}, 6);
    frame();
    click(screenPoint(high->position));
    EXPECT_EQ(view().selectedBodyId, high->bodyId);
    click(screenPoint(low->position));
    EXPECT_EQ(view().selectedBodyId, low->bodyId);
    click(screenPoint({40, -150, 0}));
    EXPECT_EQ(view().selectedBodyId, 0);
}

// The camera of the last frame: the click follows what the user sees after a rotation.
TEST_F(ViewportTest, ClickUsesTheRotatedCameraOfTheLastFrame) {
    const Body* b = addBody({100, 0, 0}, 8);
    // The trackball applies the conjugate of its rotation: 90 degrees about y carries
    // (100, 0, 0) to (0, 0, 100), in front of the origin.
    view().trackball->rotation.set(std::cos(M_PI / 4), 0, std::sin(M_PI / 4), 0);
    frame();
    click(screenPoint({0, 0, 100}));
    EXPECT_EQ(view().selectedBodyId, b->bodyId);
    click(screenPoint(b->position));
    EXPECT_EQ(view().selectedBodyId, 0);
}
} // namespace
