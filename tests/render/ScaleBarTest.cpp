/*
 * Checks the bar chosen for a range of zooms, its length, pixels and label, and that an unusable
 * scale yields none.
 */
#include "ScaleBar.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ScaleBar, TheLongestOneTwoOrFiveTimesAPowerOfTenThatFits) {
    const struct {
        const char* name;
        double pixelsPerUnit, room;
        const char* unit;
        double length;
        const char* text;
    } cases[] = {
        {"one", 1.0, 1.5, "", 1.0, "1"},
        {"two", 1.0, 2.0, "", 2.0, "2"},
        {"five", 1.0, 9.99, "au", 5.0, "5 au"},
        {"ten, exactly at the room", 10.0, 100.0, "m", 10.0, "10 m"},
        {"a zoom in", 400.0, 100.0, "au", 0.2, "0.2 au"},
        {"small", 1e5, 100.0, "", 1e-3, "0.001"},
        {"beyond plain decimals, small", 1e7, 100.0, "kpc", 1e-5, "1×10⁻⁵ kpc"},
        {"large plain", 1e-3, 100.0, "", 1e5, "100000"},
        {"beyond plain decimals, large", 2.2e-11, 100.0, "m", 2e12, "2×10¹² m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At 400 pixels per unit and 100 of room, 0.2 gives 80 pixels and fits, while 0.5 would
        // need 200.
        const auto bar = ScaleBar::fitting(c.pixelsPerUnit, c.room, c.unit);
        ASSERT_TRUE(bar);
        EXPECT_DOUBLE_EQ(bar->length, c.length);
        EXPECT_DOUBLE_EQ(bar->pixels, c.length * c.pixelsPerUnit);
        EXPECT_LE(bar->pixels, c.room * (1 + 1e-12));
        // The widest step, from 2 to 5, is a factor of 2.5, so the longest fitting bar fills more
        // than 1 / 2.5 = 0.4 of the room.
        EXPECT_GT(bar->pixels, c.room * 0.4); // the next step up would not fit
        EXPECT_EQ(bar->text, c.text);
    }
    // 1e-320 is positive, but 100 / 1e-320 overflows a double to infinity.
    for (const double scale : {0.0, -1.0, std::nan(""), HUGE_VAL, 1e-320})
        EXPECT_FALSE(ScaleBar::fitting(scale, 100.0, "m")) << scale;
}
