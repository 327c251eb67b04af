#include "UnitSystem.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gravitas;

namespace {

void expectNear(double got, double want, double relative) {
    EXPECT_LE(std::abs(got - want), relative * std::abs(want)) << got << " vs " << want;
}

} // namespace

// Values published independently of the definitions the constants are built from.
TEST(UnitSystem, ConstantsAgreeWithPublishedValues) {
    expectNear(kMetresPerParsec, 3.0856775814913673e16, 1e-15);
    EXPECT_EQ(kSecondsPerMegayear, 3.15576e13);
    // The solar mass that k and G give (IAU 2015 nominal GM / G: 1.98841e30 kg).
    expectNear(kKilogramsPerSolarMass, 1.98841e30, 1e-5);
    EXPECT_EQ(kAstronomicalG, 0.01720209895 * 0.01720209895);
}

TEST(UnitSystem, EachSystemGivesItsSymbolsAndG) {
    const struct {
        UnitSystem system;
        const char* length;
        const char* time;
        const char* mass;
        const char* velocity;
        double g;
    } cases[] = {
        {UnitSystem::of(UnitSystemKind::SI), "m", "s", "kg", "m/s", 6.6743e-11},
        {UnitSystem::of(UnitSystemKind::Astronomical), "au", "d", "M\u2609", "au/d",
         2.9591220828559115e-4},
        // G in kpc^3 / (Myr^2 10^10 solar masses), from 4.30091e-3 pc (km/s)^2 per solar mass.
        {UnitSystem::of(UnitSystemKind::Galactic), "kpc", "Myr", "10\u00b9\u2070 M\u2609",
         "kpc/Myr", 4.498502151469554e-2},
        {UnitSystem::custom({"1000 km", 1e6}, {"h", 3600.0}, {"M\u2295", 5.972168494074286e24}),
         "1000 km", "h", "M\u2295", "1000 km/h", 5165.861725728},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(unitSystemName(c.system.kind));
        EXPECT_EQ(c.system.length().symbol, c.length);
        EXPECT_EQ(c.system.time().symbol, c.time);
        EXPECT_EQ(c.system.mass().symbol, c.mass);
        EXPECT_EQ(c.system.velocitySymbol(), c.velocity);
        ASSERT_TRUE(c.system.gravitationalConstant());
        expectNear(*c.system.gravitationalConstant(), c.g, 1e-9);
        EXPECT_EQ(unitSystemNamed(unitSystemName(c.system.kind)), c.system.kind);
    }
    // The defined values are exact.
    EXPECT_EQ(*UnitSystem::of(UnitSystemKind::SI).gravitationalConstant(), 6.6743e-11);
    EXPECT_EQ(*UnitSystem::of(UnitSystemKind::Astronomical).gravitationalConstant(),
              kAstronomicalG);
}

TEST(UnitSystem, ModelUnitsHaveNoSizeSymbolsOrG) {
    const UnitSystem model;
    EXPECT_EQ(model.kind, UnitSystemKind::Model);
    EXPECT_FALSE(model.hasSizes());
    EXPECT_EQ(model.length().symbol, "");
    EXPECT_EQ(model.velocitySymbol(), "");
    EXPECT_FALSE(model.gravitationalConstant());
    EXPECT_STREQ(unitSystemName(UnitSystemKind::Model), "Model units");
    EXPECT_FALSE(unitSystemNamed("model units"));
    // A custom system's units are kept but unused while another system is chosen.
    UnitSystem si = UnitSystem::custom({"ly", 9.4607e15}, {"yr", 3.15576e7}, {"kg", 1.0});
    si.kind = UnitSystemKind::SI;
    EXPECT_EQ(si.length().inSI, 1.0);
    EXPECT_EQ(si.customLength.symbol, "ly");
}
