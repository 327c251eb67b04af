/*
 * Pins down what a body holds when built or copied, how its summed force becomes an acceleration,
 * and when it tells listeners that it comes and goes. The first three tests work on bodies alone.
 * The notice tests declare the RecordingListener before the bodies, so it hears the first creation
 * and still exists when the last destructor reports. Some bodies are made directly and some
 * through a World, which adds identifiers and list order.
 */
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gravitas;

namespace {

TEST(Body, NumberedConstructor) {
    const Body b(7);
    EXPECT_STREQ(b.name, "Body 7");
    EXPECT_EQ(b.mass, 1.0);
    EXPECT_EQ(b.radius, 1.0);
    EXPECT_EQ(b.color[0], 0.5f);
    EXPECT_EQ(b.color[1], 0.5f);
    EXPECT_EQ(b.color[2], 0.5f);
    EXPECT_TRUE(b.alive);
    EXPECT_FALSE(b.traceEnabled);
    EXPECT_TRUE(b.showVectors);
    EXPECT_TRUE(b.position.isZero());
    EXPECT_TRUE(b.lastPosition.isZero());
    EXPECT_STREQ(Body(-3).name, "Body -3");
}

// The acceleration is the summed force divided by the mass, here (3, 4, 5) / 2 = (1.5, 2, 2.5). A
// mass of magnitude 1e-12 gives the zero vector instead, with either sign, so the threshold itself
// belongs to the massless side.
TEST(Body, TinyMassGetsNoAcceleration) {
    struct Case {
        std::string name;
        double mass;
        Vector expected;
    };
    const std::vector<Case> cases = {
        {"zero", 0.0, Vector()},
        {"at threshold", 1e-12, Vector()},
        {"negative at threshold", -1e-12, Vector()},
        {"two", 2.0, Vector(1.5, 2, 2.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body b(0);
        b.mass = c.mass;
        b.addGravityForce(Vector(3, 4, 5));
        const Vector a = b.computeAcceleration();
        EXPECT_EQ(a.x, c.expected.x);
        EXPECT_EQ(a.y, c.expected.y);
        EXPECT_EQ(a.z, c.expected.z);
    }
}

// The accumulated gravityForce is copied, while acceleration, k2Velocity and trialAcceleration
// restart at zero. The fields are first set to values unlike their defaults, so a forgotten one
// shows up.
TEST(Body, CopyKeepsStateAndStartsScratchAtZero) {
    Body original(4);
    original.bodyId = 123;
    original.position = Vector(1, 2, 3);
    original.lastPosition = Vector(0.5, 1, 1.5);
    original.velocity = Vector(-1, 0, 1);
    original.acceleration = Vector(9, 9, 9);
    original.gravityForce = Vector(7, 8, 9);
    original.k2Velocity = Vector(5, 5, 5);
    original.trialAcceleration = Vector(6, 6, 6);
    original.mass = 3.5;
    original.radius = 0.25;
    original.color[0] = 1.0f;
    original.color[1] = 0.0f;
    original.color[2] = 0.25f;
    original.traceEnabled = true;
    original.showVectors = false;
    setNameField(original.name, "Comet");

    const Body copy(original);
    EXPECT_STREQ(copy.name, "Comet");
    EXPECT_EQ(copy.bodyId, 123);
    EXPECT_EQ(copy.position.z, 3.0);
    EXPECT_EQ(copy.lastPosition.y, 1.0);
    EXPECT_EQ(copy.velocity.x, -1.0);
    EXPECT_EQ(copy.gravityForce.y, 8.0);
    EXPECT_EQ(copy.mass, 3.5);
    EXPECT_EQ(copy.radius, 0.25);
    EXPECT_EQ(copy.color[0], 1.0f);
    EXPECT_EQ(copy.color[2], 0.25f);
    EXPECT_TRUE(copy.traceEnabled);
    EXPECT_FALSE(copy.showVectors);
    EXPECT_TRUE(copy.alive);
    EXPECT_TRUE(copy.acceleration.isZero());
    EXPECT_TRUE(copy.k2Velocity.isZero());
    EXPECT_TRUE(copy.trialAcceleration.isZero());
}

TEST(BodyNotices, CreateAndDeleteArriveOnceWithTheBodyReadable) {
    RecordingListener listener;
    World world;
    Body* b = world.createBody();
    ASSERT_EQ(listener.created.size(), 1u);
    EXPECT_EQ(listener.created[0].body, b);
    // The body announces itself during construction, before the world gives it its identifier.
    EXPECT_EQ(listener.created[0].name, "Body 0");
    EXPECT_TRUE(listener.deleted.empty());

    setNameField(b->name, "Renamed");
    world.deleteBody(b->bodyId);
    ASSERT_EQ(listener.deleted.size(), 1u);
    // Only the address is compared here, because the body no longer exists. The identifier and
    // name were taken while the notice was delivered.
    EXPECT_EQ(listener.deleted[0].body, b);
    EXPECT_EQ(listener.deleted[0].bodyId, 100);
    EXPECT_EQ(listener.deleted[0].name, "Renamed");
    EXPECT_EQ(listener.created.size(), 1u);
}

TEST(BodyNotices, CopiesAnnounceThemselves) {
    RecordingListener listener;
    Body original(2);
    original.bodyId = 102;
    {
        // The inner block ends the copy's life while the original still lives, so the single
        // deletion counted below must be the copy's. Its identifier is already 102 at the creation
        // notice, unlike a body made by a world.
        const Body copy(original);
        ASSERT_EQ(listener.created.size(), 2u);
        EXPECT_EQ(listener.created[1].body, &copy);
        EXPECT_EQ(listener.created[1].bodyId, 102);
        EXPECT_EQ(listener.created[1].name, "Body 2");
    }
    ASSERT_EQ(listener.deleted.size(), 1u);
    EXPECT_EQ(listener.deleted[0].bodyId, 102);
    EXPECT_EQ(listener.deleted[0].name, "Body 2");
}

TEST(BodyNotices, DestroyingTheWorldWithdrawsEveryBodyInListOrder) {
    RecordingListener listener;
    {
        // The world dies before the listener. Creation order is list order here, so a teardown
        // from the tail would report Body 2 first.
        World world;
        world.createBody();
        world.createBody();
        world.createBody();
    }
    ASSERT_EQ(listener.deleted.size(), 3u);
    EXPECT_EQ(listener.deleted[0].name, "Body 0");
    EXPECT_EQ(listener.deleted[1].name, "Body 1");
    EXPECT_EQ(listener.deleted[2].name, "Body 2");
}

} // namespace
