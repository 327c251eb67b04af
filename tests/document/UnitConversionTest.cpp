#include "UnitConversion.h"
#include "DocumentFormat.h"
#include "FileOutcomeChecks.h"
#include "NameField.h"
#include "PositionPoint.h"
#include "View.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace gravitas;

namespace {

const UnitSystem kSI = UnitSystem::of(UnitSystemKind::SI);
const UnitSystem kAstronomical = UnitSystem::of(UnitSystemKind::Astronomical);
const UnitSystem kGalactic = UnitSystem::of(UnitSystemKind::Galactic);
// Sizes that are powers of two of SI's, so that converting is exact.
const UnitSystem kBinary = UnitSystem::custom({"2 m", 2.0}, {"4 s", 4.0}, {"kg/8", 0.125});
const UnitSystem kEarthMoon =
    UnitSystem::custom({"1000 km", 1e6}, {"h", 3600.0}, {"M\u2295", 5.972168494074286e24});

// Every quantity a conversion touches, in the order the fixture lists them.
std::vector<double> quantities(const World& world, const View& view) {
    std::vector<double> q{world.timeStep, world.elapsedTime, world.gravitationalConstant};
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        for (const Vector& v : {b.position, b.lastPosition, b.velocity})
            q.insert(q.end(), {v.x, v.y, v.z});
        q.insert(q.end(), {b.mass, b.radius});
    }
    for (const ListNode* n = world.tracePoints->getFirst(); n; n = n->next) {
        const auto& p = *static_cast<const PositionPoint*>(n->getData());
        q.insert(q.end(), {p.x, p.y, p.z});
    }
    for (const Vector& v : {view.cameraPosition, view.cameraFocus})
        q.insert(q.end(), {v.x, v.y, v.z});
    q.insert(q.end(), {view.autoDistance, view.gridSpacing});
    return q;
}

// A world of two bodies and a trace point whose values suit every system of the tests: masses
// of galaxies, distances of light years, in SI.
struct Scene {
    World world;
    View view{0};

    Scene() {
        world.units = kSI;
        world.timeStep = 3.1e13;
        world.elapsedTime = 7.7e14;
        world.gravitationalConstant = 6.6743e-11;
        const double x[2] = {-3.3e19, 4.1e19};
        for (int i = 0; i < 2; ++i) {
            Body* b = world.createBody();
            b->position = Vector(x[i], 1.7e18 * (i + 1), -2.9e17);
            b->lastPosition = b->position - Vector(1e9, 0.0, 3e8);
            b->velocity = Vector(1.1e5, -2.3e4 * (i + 1), 7.0e3);
            b->mass = 1.3e41 * (i + 1);
            b->radius = 3.0e18;
            setNameField(b->name, i == 0 ? "North" : "South");
        }
        auto* point = new PositionPoint;
        point->x = 1e19;
        point->y = -2e19;
        point->z = 3e19;
        world.tracePoints->appendObject(point);
        view.cameraPosition = Vector(0.0, 0.0, 4e20);
        view.cameraFocus = Vector(1e18, 0.0, -1e18);
        view.autoDistance = 2e20;
        view.gridSpacing = 3.0857e19;
    }
    std::vector<double> values() const { return quantities(world, view); }
    UnitConversion convert(const UnitSystem& to) { return convertUnits(world, {&view}, to); }
};

// How many steps of a's last digit b is from a.
double ulpsApart(double a, double b) {
    return a == b ? 0.0 : std::abs(a - b) / (std::nextafter(std::abs(a), INFINITY) - std::abs(a));
}

} // namespace

// Each conversion lands on the values computed from the unit sizes, and the conversion back
// gives every value again: exactly where the factors are powers of two, else within 1 ulp.
TEST(ConvertUnits, RoundTripsBetweenSystems) {
    const struct {
        const char* name;
        UnitSystem via;
        UnitSystem back;
        bool exact;
    } cases[] = {
        {"SI, astronomical, SI", kAstronomical, kSI, false},
        {"SI, galactic, SI", kGalactic, kSI, false},
        {"SI, custom, SI", kEarthMoon, kSI, false},
        {"SI, powers of two, SI", kBinary, kSI, true},
        {"galactic, astronomical, galactic", kAstronomical, kGalactic, false},
        {"astronomical, custom, astronomical", kEarthMoon, kAstronomical, false},
        {"SI, SI", kSI, kSI, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        if (c.back.kind != UnitSystemKind::SI) {
            ASSERT_TRUE(scene.convert(c.back).ok());
        }
        const std::vector<double> start = scene.values();
        const Scene reference;
        const std::vector<double> si = reference.values();

        ASSERT_TRUE(scene.convert(c.via).ok()) << scene.convert(c.via).refusal;
        EXPECT_EQ(scene.world.units, c.via);
        // Against the values in SI over the sizes of the units, to a few parts in 1e16.
        const std::vector<double> converted = scene.values();
        const double l = c.via.length().inSI, t = c.via.time().inSI, m = c.via.mass().inSI;
        const double g = *c.via.gravitationalConstant();
        std::vector<double> unit{t, t, (l * l * l) / (m * t * t)};
        for (std::size_t k = 0; k < 2; ++k) {
            for (int i = 0; i < 6; ++i)
                unit.push_back(l);
            unit.insert(unit.end(), {l / t, l / t, l / t, m, l});
        }
        unit.resize(converted.size(), l);
        for (std::size_t k = 0; k < converted.size(); ++k)
            EXPECT_NEAR(converted[k], si[k] / unit[k], 1e-15 * std::abs(si[k] / unit[k]))
                << "quantity " << k;
        // G was SI's, so it becomes the system's own.
        EXPECT_EQ(scene.world.gravitationalConstant, g);

        ASSERT_TRUE(scene.convert(c.back).ok());
        const std::vector<double> back = scene.values();
        ASSERT_EQ(back.size(), start.size());
        for (std::size_t k = 0; k < back.size(); ++k) {
            if (c.exact)
                EXPECT_EQ(back[k], start[k]) << "quantity " << k;
            else
                EXPECT_LE(ulpsApart(start[k], back[k]), 1.0) << "quantity " << k;
        }
    }
}

// The Solar System run in SI gives the orbits it gives in astronomical units.
TEST(ConvertUnits, SolarSystemInSIFollowsTheSameOrbit) {
    const auto load = [](World& world) {
        ASSERT_TRUE(
            succeeded(loadDocumentFile(GRAVITAS_EXAMPLES "/Solar System.nbs", world, {}).outcome));
        ASSERT_EQ(world.units, kAstronomical);
    };
    World astronomical, si;
    load(astronomical);
    load(si);
    ASSERT_TRUE(convertUnits(si, {}, kSI).ok());
    EXPECT_EQ(si.gravitationalConstant, kGravitationalConstantSI);
    EXPECT_EQ(si.timeStep, 86400.0);
    for (int i = 0; i < 1000; ++i) {
        astronomical.step();
        si.step();
    }
    ASSERT_TRUE(convertUnits(si, {}, kAstronomical).ok());
    EXPECT_EQ(si.gravitationalConstant, astronomical.gravitationalConstant);
    EXPECT_EQ(si.elapsedTime, 1000.0);
    ASSERT_EQ(si.bodies->getCount(), 9);
    for (const ListNode *a = astronomical.bodies->getFirst(), *b = si.bodies->getFirst(); a;
         a = a->next, b = b->next) {
        const Body& want = *bodyAt(a);
        const Body& got = *bodyAt(b);
        SCOPED_TRACE(want.name);
        EXPECT_LE((got.position - want.position).magnitude(), 1e-12 * want.position.magnitude());
        EXPECT_LE((got.velocity - want.velocity).magnitude(), 1e-12 * want.velocity.magnitude());
        // Converted there and back, within 1 ulp.
        EXPECT_LE(std::abs(got.mass - want.mass), 2.3e-16 * want.mass);
    }
}

// A conversion that would carry a body across a threshold of the model is refused, names the
// quantity and the bodies, and changes nothing.
TEST(ConvertUnits, RefusedConversionsSayWhyAndChangeNothing) {
    World solar;
    ASSERT_TRUE(
        succeeded(loadDocumentFile(GRAVITAS_EXAMPLES "/Solar System.nbs", solar, {}).outcome));
    Dictionary before;
    saveDocument(solar, {}, {}, before);
    // Two bodies a nanometre apart in SI are coincident in au.
    Scene close;
    bodyAt(close.world.bodies->getFirst())->position = Vector(0.0, 1.0, 0.0);
    bodyAt(close.world.bodies->getFirst()->next)->position = Vector(1e-9, 1.0, 0.0);
    // Not the fixture's galaxies but a speck of dust: its mass is none in solar masses.
    Scene dust;
    bodyAt(dust.world.bodies->getFirst())->mass = 1e-3;
    // A position near the largest double has no value in smaller units.
    Scene far;
    bodyAt(far.world.bodies->getFirst()->next)->position.y = 1e308;

    const struct {
        const char* name;
        World& world;
        UnitSystem to;
        std::string refusal;
    } cases[] = {
        {"planets in galactic units", solar, kGalactic,
         "The document cannot be converted to Galactic: the mass of Mercury would be "
         "1.66014e-17 10\u00b9\u2070 M\u2609, at or below 1e-12, which the model counts as "
         "none."},
        {"into model units", solar, UnitSystem(),
         "The document cannot be converted to Model units: model units have no size in SI; "
         "choose the system the numbers are written in first."},
        {"a custom unit of no size", solar, UnitSystem::custom({"x", 0.0}, {"s", 1.0}, {"kg", 1.0}),
         "The document cannot be converted to Custom: the custom length unit has no usable size "
         "in metres (0)."},
        {"coincident bodies", close.world, kAstronomical,
         "The document cannot be converted to Astronomical: the distance between North and South "
         "would be 6.68459e-21 au, at or below 1e-12, which the model counts as coincident."},
        {"a speck of dust", dust.world, kAstronomical,
         "The document cannot be converted to Astronomical: the mass of North would be "
         "5.02914e-34 M\u2609, at or below 1e-12, which the model counts as none."},
        {"a position beyond the doubles", far.world,
         UnitSystem::custom({"mm", 1e-3}, {"s", 1.0}, {"kg", 1.0}),
         "The document cannot be converted to Custom: the position of South would be too large "
         "for a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(convertUnits(c.world, {}, c.to).refusal, c.refusal);
    }
    Dictionary after;
    saveDocument(solar, {}, {}, after);
    EXPECT_TRUE(after == before);

    // The way back crosses the other way: a mass that was none would no longer be.
    World model;
    EXPECT_EQ(convertUnits(model, {}, kSI).refusal,
              "The document cannot be converted: model units have no size in SI; choose the "
              "system the numbers are written in first.");
    model.units = kAstronomical;
    model.createBody()->mass = 1e-13;
    EXPECT_EQ(convertUnits(model, {}, kSI).refusal,
              "The document cannot be converted to SI: the mass of Body 0 would be 1.98841e+17 "
              "kg, above 1e-12, which the model no longer counts as none.");
}
