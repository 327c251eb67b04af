#include "TimeText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace gravitas;

namespace {

const UnitSystem kSI = UnitSystem::of(UnitSystemKind::SI);
const UnitSystem kAstronomical = UnitSystem::of(UnitSystemKind::Astronomical);
const UnitSystem kGalactic = UnitSystem::of(UnitSystemKind::Galactic);
const UnitSystem kHours = UnitSystem::custom({"1000 km", 1e6}, {"h", 3600.0}, {"kg", 1.0});

} // namespace

TEST(TimeText, ShowsTheSystemsUnitAndTheLargestCommonUnitReached) {
    const struct {
        const char* name;
        double time;
        UnitSystem units;
        const char* text;
        const char* shortText;
    } cases[] = {
        {"model units stay bare", 12.5, UnitSystem(), "12.5", "12.5"},
        {"seconds below an hour", 3599.0, kSI, "3599 s", "3599 s"},
        {"an hour exactly", 3600.0, kSI, "3600 s (1 h)", "1 h"},
        {"a day and a bit in seconds", 90000.0, kSI, "90000 s (1.042 d)", "1.04 d"},
        {"many days in short", 900.0, kAstronomical, "900 d (2.464 yr)", "2.46 yr"},
        {"short with many digits", 7.25e5, UnitSystem(), "725000", "725000"},
        {"a Julian year in seconds", 31557600.0, kSI, "3.15576e+07 s (1 yr)", "1 yr"},
        {"days below a year", 364.0, kAstronomical, "364 d", "364 d"},
        {"days beyond a year", 400.0, kAstronomical, "400 d (1.095 yr)", "1.1 yr"},
        {"negative times by their size", -400.0, kAstronomical, "-400 d (-1.095 yr)", "-1.1 yr"},
        {"galactic time in Myr", 12.5, kGalactic, "12.5 Myr", "12.5 Myr"},
        {"galactic time beyond a Gyr", 2500.0, kGalactic, "2500 Myr (2.5 Gyr)", "2.5 Gyr"},
        {"a custom unit equal to a common one", 30.0, kHours, "30 h (1.25 d)", "1.25 d"},
        {"zero", 0.0, kSI, "0 s", "0 s"},
        {"not finite", std::numeric_limits<double>::infinity(), kAstronomical, "inf d", "inf d"},
        {"a custom unit of no size", 5.0, UnitSystem::custom({"m", 1.0}, {"t", 0.0}, {"kg", 1.0}),
         "5 t", "5 t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timeText(c.time, c.units), c.text);
        EXPECT_EQ(shortTimeText(c.time, c.units), c.shortText);
    }
}
