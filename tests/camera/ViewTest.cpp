/*
 * Pins the values a newly built View starts with, some of which the framing tests build on, such
 * as the camera at (0, 0, 400), and the name made from its number.
 */
#include "View.h"

#include <gtest/gtest.h>

using namespace gravitas;

namespace {

TEST(View, Defaults) {
    const View view(0);
    EXPECT_STREQ(view.name, "View 0");
    EXPECT_EQ(view.cameraPosition.x, 0.0);
    EXPECT_EQ(view.cameraPosition.y, 0.0);
    EXPECT_EQ(view.cameraPosition.z, 400.0);
    EXPECT_TRUE(view.cameraFocus.isZero());
    EXPECT_TRUE(view.trackballEnabled);
    // Stops the test on a null trackball, since the next lines dereference it.
    ASSERT_NE(view.trackball, nullptr);
    EXPECT_EQ(view.trackball->radius, 1.0);
    EXPECT_EQ(view.trackball->rotation.w, 1.0);
    EXPECT_TRUE(view.trackball->rotation.v.isZero());
    EXPECT_FALSE(view.trackCenterOfMass);
    EXPECT_FALSE(view.trackBody);
    EXPECT_EQ(view.autoDistance, 200.0);
    EXPECT_EQ(view.trackBodyId, 0);
    EXPECT_EQ(view.selectedBodyId, 0);
    EXPECT_TRUE(view.gridEnabled);
    EXPECT_EQ(view.gridSpacing, 100.0);
    // Compared with float literals, because 0.1 as a double differs from 0.1f.
    EXPECT_EQ(view.gridColor[0], 0.1f);
    EXPECT_EQ(view.gridColor[1], 0.1f);
    EXPECT_EQ(view.gridColor[2], 0.1f);
    EXPECT_TRUE(view.showTraces);
    EXPECT_TRUE(view.showVectors);
}

TEST(View, NegativeNumberInName) {
    EXPECT_STREQ(View(-3).name, "View -3");
}

} // namespace
