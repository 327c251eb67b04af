/*
 * Runs two small scenes for 200 steps and compares the resulting state with stored bit patterns,
 * with no tolerance. Each case carries a build function that sets up an empty World, and the list
 * of bodies expected to be left at the end, in list order. The check walks that list beside the
 * world's own, so count and names are settled before numbers are compared.
 */
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

// Bit patterns of the state after 200 fixed steps, taken from the reference runs of an
// independent implementation of the same arithmetic (elapsed time, then per body position,
// velocity and acceleration). Any change in the order of operations shows up here.
struct GoldenBody {
    std::string name;
    // The order is fixed: position, velocity, acceleration, each as x, y, z. The arrays fields and
    // actual in the test use the same order and must change with it.
    std::uint64_t bits[9];
};

struct GoldenCase {
    std::string name;
    void (*build)(World&);
    // Time is accumulated step by step, rounding included. For the figure eight the pattern is 2
    // plus three units in the last place, not exactly 2.
    std::uint64_t elapsedTime;
    std::vector<GoldenBody> bodies;
};

// The names matter to the test: they tell which bodies are left after merging.
Body* addNamed(World& world, const char* name, const Vector& position, const Vector& velocity,
               double mass, double radius) {
    Body* b = addBody(world, position, velocity, mass, radius);
    setNameField(b->name, name);
    return b;
}

// The figure-eight three-body orbit.
void buildFigureEight(World& world) {
    // Positions and velocities of the three equal masses each sum to zero, so the centre of mass
    // starts at rest at the origin.
    world.gravitationalConstant = 1.0;
    world.timeStep = 0.01;
    addNamed(world, "Body 1", Vector(0.97000436, -0.24308753, 0.0),
             Vector(0.466203685, 0.43236573, 0.0), 1.0, 0.01);
    addNamed(world, "Body 2", Vector(-0.97000436, 0.24308753, 0.0),
             Vector(0.466203685, 0.43236573, 0.0), 1.0, 0.01);
    addNamed(world, "Body 3", Vector(0.0, 0.0, 0.0), Vector(-0.93240737, -0.86473146, 0.0), 1.0,
             0.01);
}

// Two bodies that merge head-on, and a fast bullet that passes through a target within one
// step and is caught by the swept test.
void buildHeadOnMerge(World& world) {
    world.gravitationalConstant = 1.0;
    // This is 0.01 rounded to float and widened to double. Writing 0.01 here would change the
    // stored bits.
    world.timeStep = 0.009999999776482582;
    // The pair closes at speed 8, and the offset of 0.3 is well inside the radius sum of 1.5, so
    // they meet a little after one second, near step 107.
    addNamed(world, "Left", Vector(-5.0, 0.0, 0.0), Vector(4.0, 0.0, 0.0), 2.0, 1.0);
    addNamed(world, "Right", Vector(5.0, 0.3, 0.0), Vector(-4.0, 0.0, 0.0), 1.0, 0.5);
    addNamed(world, "Target", Vector(0.0, 20.0, 0.0), Vector(0.0, 0.0, 0.0), 1.0, 0.2);
    // The bullet covers about 3 per step: it is near x = -1.3 after ten steps and near 1.7 after
    // eleven. Both are further from the target than the radius sum of 0.4, so a test of end
    // positions alone would miss the hit.
    addNamed(world, "Bullet", Vector(-31.3, 20.05, 0.0), Vector(300.0, 0.0, 0.0), 0.1, 0.2);
}

std::string hex(std::uint64_t bits) {
    // Two characters for 0x, sixteen digits and the terminating null.
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(bits));
    return text;
}

TEST(Golden, BitPatternsAfter200Steps) {
    const std::vector<GoldenCase> cases = {
        {"figure eight",
         buildFigureEight,
         0x4000000000000003,
         {
             {"Body 1",
              {0x3fba1b7a53230cf7, 0x3fb7d28bc7111aca, 0x0000000000000000, 0xbfee7013a4d883f6,
               0xbfeae24c5d3015a7, 0x0000000000000000, 0x3fd7474c94b499c0, 0xbfe01e54ce359c12,
               0x0000000000000000}},
             {"Body 2",
              {0x3fed2df9433dd915, 0xbfd26ab8edd2ed4a, 0x0000000000000000, 0x3fe36de793ef005e,
               0x3fd8a200191ff126, 0x0000000000000000, 0xbff63639c81ba362, 0x3fe40d9bf39058cc,
               0x0000000000000000}},
             {"Body 3",
              {0xbff038b446d11d5c, 0x3fc8ec2bf81d4d33, 0x0000000000000000, 0x3fd6045821d30721,
               0x3fdd2298a1403a3a, 0x0000000000000000, 0x3ff06466a2ee7cf2, 0xbfbf7a392ad5e5c9,
               0x0000000000000000}},
         }},
        {"head-on merge",
         buildHeadOnMerge,
         0x3ffffffff4000000,
         {
             {"Left",
              {0x3ff005bd4baf4981, 0x3fba5d3ea5f86532, 0x0000000000000000, 0x3ff55ac3aece28bd,
               0x3f60d8c5a2786a36, 0x0000000000000000, 0x3f36d0635176c6ef, 0x3f21ff4e4cb946f3,
               0x0000000000000000}},
             {"Target",
              {0x4049d91c54a64c11, 0x4033ff14507c8470, 0x0000000000000000, 0x403b44e476913910,
               0xbf76f90d8075a826, 0x0000000000000000, 0xbf4f1c2a57d083a2, 0xbf388ab0972b3234,
               0x0000000000000000}},
         }},
    };
    const char* fields[9] = {"position x",     "position y",     "position z",
                             "velocity x",     "velocity y",     "velocity z",
                             "acceleration x", "acceleration y", "acceleration z"};
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        c.build(world);
        for (int k = 0; k < 200; ++k)
            world.step();

        // Comparing the patterns, not the doubles, also tells 0.0 from -0.0, and a failure prints
        // both in hex.
        EXPECT_EQ(hex(std::bit_cast<std::uint64_t>(world.elapsedTime)), hex(c.elapsedTime))
            << "elapsed time";
        // The head-on scene starts with four bodies and must end with two. A wrong count has to
        // stop here, as the loop below advances n without a null check.
        ASSERT_EQ(world.bodies->getCount(), static_cast<int>(c.bodies.size()));
        const ListNode* n = world.bodies->getFirst();
        for (const GoldenBody& expected : c.bodies) {
            const Body& b = *bodyAt(n);
            n = n->next;
            // Stops at a wrong name, since the numbers would then belong to another body.
            ASSERT_EQ(b.name, expected.name);
            const double actual[9] = {b.position.x,     b.position.y,     b.position.z,
                                      b.velocity.x,     b.velocity.y,     b.velocity.z,
                                      b.acceleration.x, b.acceleration.y, b.acceleration.z};
            for (int f = 0; f < 9; ++f)
                EXPECT_EQ(hex(std::bit_cast<std::uint64_t>(actual[f])), hex(expected.bits[f]))
                    << expected.name << ' ' << fields[f] << " = " << actual[f];
        }
    }
}

} // namespace
