// A large world's accelerations and totals come off the UI thread: the palettes say
// "computing…" meanwhile, then show the values of the direct computation, bit for bit.

#include "PaletteFixture.h"
#include "StateMeasures.h"
#include "View.h"
#include "World.h"

#include <cmath>
#include <vector>

using namespace gravitas;

namespace {
class LargeWorldPaletteTest : public PaletteTest {};

TEST_F(LargeWorldPaletteTest, ShowsComputingThenTheDirectValuesBitForBit) {
    constexpr int kBodies = 20'000;
    static_assert(kBodies >= StateMeasures::kOffThreadBodies);
    Body& first = addBody("First", {1, 2, 3});
    World& w = world();
    w.gravitationalConstant = 1.0;
    for (int i = 1; i < kBodies; ++i) {
        Body* b = w.createBody();
        b->position = {std::fmod(i * 7.31, 1000.0), std::fmod(i * 3.17, 900.0), 0.01 * i};
        b->velocity = {std::sin(i), 0.0, std::cos(i)};
        b->mass = 1.0 + i % 7;
    }
    controller->session().noteChange();
    // The result comes through the event loop: until it runs, both palettes wait for it.
    sim->getValues();
    bodyPalette->getValues();
    EXPECT_EQ(field(sim, "energy")->text(), "computing…");
    EXPECT_EQ(field(sim, "mx")->text(), "computing…");
    EXPECT_EQ(field(bodyPalette, "ax")->text(), "computing…");

    // The direct computation, on a copy of the bodies.
    World direct;
    direct.gravitationalConstant = w.gravitationalConstant;
    direct.elapsedTime = w.elapsedTime;
    for (const ListNode* n = w.bodies->getFirst(); n; n = n->next) {
        Body* b = direct.createBody();
        b->position = bodyAt(n)->position;
        b->velocity = bodyAt(n)->velocity;
        b->mass = bodyAt(n)->mass;
    }
    ASSERT_TRUE(direct.computeAccelerations());
    const WorldMeasure m = *direct.measure();
    const Vector p = direct.getMomentum();

    ASSERT_TRUE(waitFor([&] { return !controller->session().accelerationsPending(); }));
    const ListNode* d = direct.bodies->getFirst();
    for (const ListNode* n = w.bodies->getFirst(); n; n = n->next, d = d->next) {
        const Vector& got = bodyAt(n)->acceleration;
        const Vector& want = bodyAt(d)->acceleration;
        ASSERT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z) << bodyAt(n)->bodyId;
    }
    const std::optional<WorldTotals> totals = controller->session().worldTotals();
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->energy, m.total);
    EXPECT_TRUE(totals->momentum.x == p.x && totals->momentum.y == p.y &&
                totals->momentum.z == p.z);
    EXPECT_TRUE(waitFor([&] {
        return field(sim, "energy")->text() == QString::number(m.total, 'g', 6) &&
               field(bodyPalette, "ax")->text() == QString::number(first.acceleration.x, 'g', 6);
    }));
}
} // namespace
