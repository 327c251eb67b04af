#include "ViewportFixture.h"

using namespace gravitas;

namespace {
// Several bodies under one click also guard the selection pass against Mesa 22, which crashes
// calling a sphere display list in selection mode.
TEST_F(ViewportTest, ClickSelectsTheFarthestBodyUnderTheCursor) {
    struct Case {
        const char* name;
        bool backFirst;
    } cases[] = {{"back body listed first", true}, {"front body listed first", false}};
    for (const Case& c : cases) {
        session.world().reset();
        open(400, 400);
        const Vector back(0, 0, -100), middle(0, 0, 0), front(0, 0, 100);
        int backId = 0;
        if (c.backFirst)
            backId = addBody(back, 30)->bodyId;
        addBody(middle, 10);
        addBody(front, 5);
        if (!c.backFirst)
            backId = addBody(back, 30)->bodyId;
        frame();
        click(screenPoint(front));
        EXPECT_EQ(view().selectedBodyId, backId) << c.name;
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
