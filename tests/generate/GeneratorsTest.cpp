// The generators: what each kind makes (its bodies, its equilibrium, its circular speeds), that a
// seed gives the same document bytes wherever it runs, and the settings they refuse.
#include "Body.h"
#include "DocumentFormat.h"
#include "DocumentLimits.h"
#include "Generate.h"
#include "Scales.h"
#include "TempDir.h"
#include "ThinDisc.h"
#include "View.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

constexpr double kPi = 3.14159265358979311600;

// Fields not set here keep the defaults of GeneratorSettings, so a test built on this relies on
// those defaults for mass, size and the rest.
GeneratorSettings settingsFor(GeneratorKind kind, int bodies, std::uint64_t seed = 1) {
    GeneratorSettings s;
    s.kind = kind;
    s.bodies = bodies;
    s.seed = seed;
    return s;
}

// The pointers refer to bodies still held by the world's list, so use them only while that world
// lives and keeps its bodies. Their order is the list's order.
std::vector<const Body*> bodiesOf(const World& world) {
    std::vector<const Body*> all;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        all.push_back(bodyAt(n));
    return all;
}

// The bytes of the document gravitas-run --generate writes for the settings.
std::string documentBytes(const GeneratorSettings& settings) {
    // The checks here are EXPECT, not ASSERT, because an ASSERT needs a function returning void.
    // After a failure the function therefore runs on and still returns whatever bytes it can read.
    World world;
    const GenerateOutcome made = generateWorld(settings, world);
    EXPECT_TRUE(made.ok()) << made.error;
    View view(1);
    setUpGeneratedView(settings, world, view);
    TempDir dir;
    const std::string path = dir.file("generated.nbs");
    EXPECT_TRUE(writeDocumentFile(path, world, {&view}, DocumentSections{}).ok());
    // Binary mode keeps the stream from translating line ends, which would make the bytes, and so
    // the hash, depend on the platform.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// FNV-1a, 64 bits.
std::uint64_t hashOf(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;
    // The bytes must be unsigned. Plain char is signed on x86-64 and unsigned on arm64 Linux, and
    // a signed byte of 0x80 or above would be sign-extended and flip the upper 56 bits of the hash
    // too.
    for (const unsigned char c : bytes) {
        // The exclusive-or comes before the multiplication; the other order is FNV-1, which gives
        // different hashes. The product wraps modulo 2^64, as unsigned arithmetic defines.
        h ^= c;
        h *= 0x100000001b3u;
    }
    return h;
}

struct KindCase {
    const char* name;
    GeneratorSettings settings;
};

// The order is part of the contract: the golden hashes are matched to these cases by index. Both
// collisions share one kind and differ in objectKind, which the clusters leave at its default.
std::vector<KindCase> everyKind(int bodies) {
    GeneratorSettings discs = settingsFor(GeneratorKind::Collision, bodies);
    discs.objectKind = GeneratorKind::Disc;
    return {{"plummer", settingsFor(GeneratorKind::Plummer, bodies)},
            {"disc", settingsFor(GeneratorKind::Disc, bodies)},
            {"ring", settingsFor(GeneratorKind::Ring, bodies)},
            {"swarm", settingsFor(GeneratorKind::Swarm, bodies)},
            {"collision of clusters", settingsFor(GeneratorKind::Collision, bodies)},
            {"collision of discs", discs}};
}

} // namespace

// 801 is odd, so a collision cannot share its bodies evenly between two objects and must still
// come to the exact total.
TEST(Generators, EachKindMakesItsBodiesNoneTouchingAtRestAsAWhole) {
    for (const KindCase& c : everyKind(801)) {
        SCOPED_TRACE(c.name);
        World world;
        ASSERT_TRUE(generateWorld(c.settings, world).ok());
        const std::vector<const Body*> bodies = bodiesOf(world);
        ASSERT_EQ(bodies.size(), 801u);
        EXPECT_EQ(world.gravitationalConstant, 1.0);
        EXPECT_EQ(world.timeStep, scalesOf(c.settings).timeStep);
        EXPECT_GT(world.timeStep, 0.0);
        double mass = 0.0;
        Vector momentum, moment;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            mass += bodies[i]->mass;
            momentum += bodies[i]->mass * bodies[i]->velocity;
            moment += bodies[i]->mass * bodies[i]->position;
            // Taking only j below i visits each pair once, 801 * 800 / 2 = 320,400 pairs for a
            // kind. Bodies may be exactly in contact, since the distance may equal the sum of the
            // radii.
            for (std::size_t j = 0; j < i; ++j) {
                const double reach = bodies[i]->radius + bodies[j]->radius;
                ASSERT_GE((bodies[i]->position - bodies[j]->position).magnitude(), reach)
                    << bodies[i]->name << " touches " << bodies[j]->name;
            }
        }
        // The sums carry rounding from 801 additions, so they are compared within a tolerance,
        // unlike the constants above, which must match exactly.
        EXPECT_NEAR(mass, 1.0, 1e-12);
        EXPECT_LT(momentum.magnitude(), 1e-12);
        EXPECT_LT(moment.magnitude(), 1e-12);
    }
}

TEST(Generators, APlummerSphereIsInVirialEquilibriumWithinItsSamplingNoise) {
    // 2T/|W| over seeds at 2,000 bodies spreads by 0.022 (measured over 40 seeds); each
    // seed must be within 4 of that, and their mean within 4 of that over the root of their number.
    constexpr int kSeeds = 8;
    double sum = 0.0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        World world;
        // The measure is the same on every thread count; one keeps it quick under qemu-user.
        world.setThreadCount(1);
        ASSERT_TRUE(generateWorld(settingsFor(GeneratorKind::Plummer, 2000, seed), world).ok());
        const WorldMeasure m = world.measure().value();
        // The potential energy of a bound system is negative, so the minus sign gives |W|.
        // Equilibrium means 2T = |W|, a ratio of 1.
        const double ratio = 2.0 * m.kinetic / -m.potential;
        EXPECT_NEAR(ratio, 1.0, 0.1) << "seed " << seed;
        sum += ratio;
    }
    // The mean of 8 independent seeds spreads less by the root of 8, so its bound is 0.1 / 2.83,
    // about 0.035. It catches a small bias that each seed alone would pass.
    EXPECT_NEAR(sum / kSeeds, 1.0, 0.1 / std::sqrt(kSeeds));
}

TEST(Generators, ADiscsCircularSpeedMatchesTheThinDiscFormula) {
    GeneratorSettings s = settingsFor(GeneratorKind::Disc, 40000);
    World world;
    ASSERT_TRUE(generateWorld(s, world).ok());
    const std::vector<const Body*> bodies = bodiesOf(world);
    // The central mass and the disc's mass add up to 1, the whole mass of the generated bodies.
    const ThinDisc disc{1.0, 1.0 - s.centralMassFraction, s.size, s.centralMassFraction};
    // The radial pull on rings of points in the disc's plane, each point's from every body,
    // averaged over the ring. Softened over a hundredth of a scale length, which is the pull of the
    // disc at that height: a change below half a percent of the speed.
    constexpr int kAzimuths = 256;
    // This is the square of the softening length, 0.01 * 0.01, as it is added to a squared
    // distance.
    constexpr double kSoftening2 = 1e-4;
    for (const double r : {1.0, 1.5, 2.0, 3.0, 4.0}) {
        double pull = 0.0;
        for (int k = 0; k < kAzimuths; ++k) {
            // The half step puts the points at the middle of equal arcs: the first is at pi / 256,
            // not on the x axis.
            const double phi = 2.0 * kPi * (k + 0.5) / kAzimuths;
            const Vector at(r * std::cos(phi), r * std::sin(phi), 0.0);
            const Vector outward = at * (1.0 / r);
            for (const Body* body : bodies) {
                const Vector d = body->position - at;
                const double d2 = d.magnitudeSquared() + kSoftening2;
                // The vector d runs from the point to the body, so an inward pull counts as
                // negative. Dividing by the cube of the softened distance leaves an inverse-square
                // pull; G is 1 and is left out.
                pull += body->mass * d.dot(outward) / (d2 * std::sqrt(d2));
            }
        }
        // A circular orbit needs v^2 = r * inward pull, hence the minus sign. A net outward pull
        // would give a NaN, which fails the comparison below.
        const double speed = std::sqrt(-r * pull / kAzimuths);
        const double formula = std::sqrt(disc.circularSpeedSquared(r));
        EXPECT_NEAR(speed / formula, 1.0, 0.05) << "at R = " << r << " scale lengths";
    }
}

TEST(Generators, TheSameSeedGivesTheSameBytesAndAnotherSeedOthers) {
    for (const KindCase& c : everyKind(300)) {
        SCOPED_TRACE(c.name);
        const std::string bytes = documentBytes(c.settings);
        // The second call builds a new world and writes a new file, so nothing from the first run
        // can carry over.
        EXPECT_EQ(documentBytes(c.settings), bytes);
        GeneratorSettings other = c.settings;
        other.seed = 2;
        EXPECT_NE(documentBytes(other), bytes);
    }
}

// The hashes of small documents as an x86-64 build writes them: every processor must match them
// (scripts/cross-arm64.sh runs this test on arm64 under qemu-user). A change to a generator that
// changes its bodies changes them on purpose; a change of the bits alone is a fault.
TEST(Generators, SmallDocumentsMatchTheirGoldenHashes) {
    // One hash for each case of everyKind, in its order. A case added there needs its hash at the
    // same index, because the loop below runs over the cases and would read past this array.
    const std::uint64_t golden[] = {0x0ccd7212eb632880, 0x9f980530c8ca1678, 0x0bcbe67c921ce7d5,
                                    0xf6f51dc1674b60fb, 0xfd50bc63777ce8c9, 0x7cc93a61a184dd9c};
    const std::vector<KindCase> cases = everyKind(64);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // On a mismatch the document is generated again to print its hash in hexadecimal, in the
        // form the array above takes.
        EXPECT_EQ(hashOf(documentBytes(cases[i].settings)), golden[i])
            << std::hex << "0x" << hashOf(documentBytes(cases[i].settings));
    }
}

TEST(Generators, ProgressIsReportedAndCanStopTheGenerator) {
    std::vector<int> seen;
    World world;
    GenerateOutcome made =
        generateWorld(settingsFor(GeneratorKind::Plummer, 3500), world, [&](int done, int total) {
            EXPECT_EQ(total, 3500);
            seen.push_back(done);
            return true;
        });
    EXPECT_TRUE(made.ok());
    // Reports come after every 1,000 bodies and once more at the end, so the last step may be
    // shorter.
    EXPECT_EQ(seen, (std::vector<int>{1000, 2000, 3000, 3500}));

    // The same world is used again while it holds 3,500 bodies. The report at 2,000 returns false
    // and stops the run, and the count of 2,000 below shows that the old bodies were replaced and
    // the partial result kept.
    made = generateWorld(settingsFor(GeneratorKind::Disc, 3500), world,
                         [](int done, int) { return done < 2000; });
    EXPECT_TRUE(made.cancelled);
    EXPECT_TRUE(made.error.empty());
    EXPECT_EQ(bodiesOf(world).size(), 2000u);
}

TEST(Generators, MakesTheDocumentLimitOfBodies) {
    World world;
    ASSERT_TRUE(generateWorld(settingsFor(GeneratorKind::Plummer, kMaxBodies), world).ok());
    EXPECT_EQ(static_cast<int>(bodiesOf(world).size()), kMaxBodies);
}

TEST(Generators, RefusesSettingsItCannotMake) {
    // The change is a plain function pointer, so its lambda cannot capture anything. The error is
    // a fragment to be found in the message, not the whole text.
    struct Refusal {
        const char* name;
        void (*change)(GeneratorSettings&);
        const char* error;
    };
    // Each case spoils otherwise default settings, so the defaults must be acceptable for the
    // refusal to come from the change. The limit of 250000 is spelled out in one message and must
    // follow kMaxBodies.
    const Refusal refusals[] = {
        {"no bodies", [](GeneratorSettings& s) { s.bodies = 0; }, "number of bodies"},
        {"beyond the limit", [](GeneratorSettings& s) { s.bodies = kMaxBodies + 1; },
         "number of bodies must be from 1 to 250000"},
        {"a disc of one body",
         [](GeneratorSettings& s) {
             s.kind = GeneratorKind::Disc;
             s.bodies = 1;
         },
         "from 2"},
        {"G of zero", [](GeneratorSettings& s) { s.gravitationalConstant = 0.0; },
         "gravitational constant must be above 0"},
        {"a size that is not a number", [](GeneratorSettings& s) { s.size = NAN; }, "the size"},
        {"an infinite mass", [](GeneratorSettings& s) { s.mass = INFINITY; }, "the mass"},
        {"a fixed radius of zero",
         [](GeneratorSettings& s) {
             s.radiusRule = RadiusRule::Fixed;
             s.radiusValue = 0.0;
         },
         "the radius"},
        {"a negative Q",
         [](GeneratorSettings& s) {
             s.kind = GeneratorKind::Disc;
             s.toomreQ = -1.0;
         },
         "Toomre's Q"},
        {"a ring without eccentricities",
         [](GeneratorSettings& s) {
             s.kind = GeneratorKind::Ring;
             s.eccentricity = 0.0;
         },
         "eccentricity must be at least 0.0001"},
        {"a collision that misses by more than the distance",
         [](GeneratorSettings& s) {
             s.kind = GeneratorKind::Collision;
             s.impactParameter = 20.0;
         },
         "impact parameter must be less than the separation"},
        {"a collision of rings",
         [](GeneratorSettings& s) {
             s.kind = GeneratorKind::Collision;
             s.objectKind = GeneratorKind::Ring;
         },
         "Plummer spheres or discs"},
        {"bodies too large to fit",
         [](GeneratorSettings& s) {
             // No number here is refused for its own range; the refusal comes from placing the
             // default number of bodies at this radius.
             s.kind = GeneratorKind::Ring;
             s.radiusRule = RadiusRule::Fixed;
             s.radiusValue = 0.5;
         },
         "do not fit without touching"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        GeneratorSettings s;
        r.change(s);
        World world;
        const GenerateOutcome made = generateWorld(s, world);
        EXPECT_FALSE(made.ok());
        EXPECT_NE(made.error.find(r.error), std::string::npos) << made.error;
    }
}
