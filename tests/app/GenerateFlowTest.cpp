// Simulation > Generate…: the generated scene opens as a document does, untitled.
#include "AppFixture.h"

#include "Body.h"
#include "MainWindow.h"

#include <gtest/gtest.h>

using namespace gravitas;

namespace {
// Walks the list itself instead of asking for its stored count, so the nodes really are there.
int bodyCount(const World& world) {
    int count = 0;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        ++count;
    return count;
}
} // namespace

TEST_F(AppTest, GenerateAsksToSaveFirstThenOpensTheSceneUntitled) {
    addBody("Mine");
    ASSERT_TRUE(controller->isModified());
    GeneratorSettings ring;
    ring.kind = GeneratorKind::Ring;
    ring.bodies = 300;
    ring.seed = 5;
    // Cancelling the question changes nothing; cancelling the dialogue neither.
    dialogs.alertAnswers = {2, 1};
    // One answer is enough for two calls: alert answer 2 cancels the first before the dialogue is
    // shown, and alert answer 1 goes on without saving, so only the second call takes this one.
    dialogs.generateAnswers = {std::nullopt};
    controller->generateFromMenu();
    EXPECT_TRUE(dialogs.generateShown.empty());
    controller->generateFromMenu();
    ASSERT_EQ(dialogs.generateShown.size(), 1u);
    EXPECT_EQ(bodyCount(world()), 1);

    dialogs.alertAnswers = {1};
    dialogs.generateAnswers = {ring};
    controller->generateFromMenu();
    // One question for each of the three calls so far, as the body added at the start stayed
    // unsaved throughout.
    ASSERT_EQ(dialogs.alerts.size(), 3u);
    EXPECT_EQ(dialogs.alerts.back().message, "Do you want to save the current simulation first?");
    EXPECT_EQ(bodyCount(world()), 300);
    EXPECT_STREQ(world().name, "Planetesimal ring: 300 bodies, seed 5 (G = 1)");
    EXPECT_TRUE(controller->editing());
    EXPECT_FALSE(controller->isModified());
    ASSERT_EQ(controller->viewWindows().size(), 1);
    EXPECT_TRUE(controller->mainWindow()->windowTitle().startsWith("Untitled"));
    // The dialogue opens again on the settings last generated.
    dialogs.generateAnswers = {std::nullopt};
    // The generated scene counts as unmodified, so this call asks no question and needs no alert
    // answer.
    controller->generateFromMenu();
    // The second, third and fourth calls showed the dialogue; the first ended at the question.
    ASSERT_EQ(dialogs.generateShown.size(), 3u);
    EXPECT_EQ(dialogs.generateShown.back().seed, 5u);
    EXPECT_EQ(dialogs.generateShown.back().kind, GeneratorKind::Ring);
}

TEST_F(AppTest, GenerateSaysWhyBodiesCannotBeMade) {
    GeneratorSettings crowded;
    crowded.kind = GeneratorKind::Ring;
    crowded.radiusRule = RadiusRule::Fixed;
    crowded.radiusValue = 0.5;
    dialogs.generateAnswers = {crowded};
    dialogs.alertAnswers = {0};
    controller->generateFromMenu();
    // The world is still empty and unmodified, so no question about saving comes first and the
    // single alert is the refusal.
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_TRUE(dialogs.alerts[0].message.contains("do not fit without touching"));
    // The refusal leaves no partly made ring behind.
    EXPECT_EQ(bodyCount(world()), 0);
}
