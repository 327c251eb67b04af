/*
 * Checks the text for an elapsed time: the value in the system's own unit, followed in parentheses
 * by a larger unit once the time fills at least one of it.
 */
#include "TimeText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gravitas;

TEST(TimeText, TheSystemsUnitThenTheLargestLargerUnitThatHoldsOne) {
    // With hours as the unit, 48 is 172800 s, which makes 2 days of 86400 s.
    const UnitSystem hours = UnitSystem::custom({"1000 km", 1e6}, {"h", 3600.0}, {"ME", 6e24});
    // The unit is as long as the built-in day but has another symbol, so 3 must not be repeated as
    // days, while 730.5 / 365.25 still gives 2 years.
    const UnitSystem days = UnitSystem::custom({"au", 1.5e11}, {"day", 86400.0}, {"M", 2e30});
    // The magnitude picks the larger unit, so -400 days become -1.1 years. Zero, nan and infinity
    // get no second value.
    const struct {
        const char* name;
        double t;
        UnitSystem units;
        const char* text;
    } cases[] = {
        {"model units: the bare number", 12.5, UnitSystem(), "12.5"},
        {"astronomical, under a year", 200.0, UnitSystem::of(UnitSystemKind::Astronomical),
         "200 d"},
        {"astronomical, a year on", 400.0, UnitSystem::of(UnitSystemKind::Astronomical),
         "400 d (1.1 yr)"},
        {"one Julian year exactly", 365.25, UnitSystem::of(UnitSystemKind::Astronomical),
         "365.25 d (1 yr)"},
        {"SI, under an hour", 59.5, UnitSystem::of(UnitSystemKind::SI), "59.5 s"},
        {"SI, hours", 7200.0, UnitSystem::of(UnitSystemKind::SI), "7200 s (2 h)"},
        {"SI, days", 1e6, UnitSystem::of(UnitSystemKind::SI), "1e+06 s (11.6 d)"},
        {"SI, years", 1e9, UnitSystem::of(UnitSystemKind::SI), "1e+09 s (31.7 yr)"},
        {"galactic, billions of years", 2500.0, UnitSystem::of(UnitSystemKind::Galactic),
         "2500 Myr (2.5 Gyr)"},
        {"custom hours, days", 48.0, hours, "48 h (2 d)"},
        {"a custom day is not repeated in days", 3.0, days, "3 day"},
        {"a custom day, in years", 730.5, days, "730.5 day (2 yr)"},
        {"negative time keeps its sign", -400.0, UnitSystem::of(UnitSystemKind::Astronomical),
         "-400 d (-1.1 yr)"},
        {"zero", 0.0, UnitSystem::of(UnitSystemKind::SI), "0 s"},
        {"not a number", std::nan(""), UnitSystem::of(UnitSystemKind::SI), "nan s"},
        {"infinite", HUGE_VAL, UnitSystem::of(UnitSystemKind::SI), "inf s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(elapsedTimeText(c.t, c.units), c.text);
    }
}
