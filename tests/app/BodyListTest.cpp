#include "AppFixture.h"

#include "View.h"

#include <QAction>

#include <string>

using namespace gravitas;

TEST_F(AppTest, BodyListFollowsCreationDeletionAndRenames) {
    Body& a = addBody("Sun");
    Body& b = addBody("Twin");
    Body& c = addBody("Twin");
    EXPECT_EQ(bodyListTitles(), (QStringList{"Sun", "Twin", "Twin"}));

    // Deleting either twin removes the first item of that title: one "Twin" stays.
    world().deleteBody(c.bodyId);
    EXPECT_EQ(bodyListTitles(), (QStringList{"Sun", "Twin"}));

    // A rename to a taken name keeps both items; the item of a body follows its name.
    controller->session().renameBody(a, "Twin");
    EXPECT_EQ(bodyListTitles(), (QStringList{"Twin", "Twin"}));
    EXPECT_STREQ(a.name, "Twin");
    // Items are found by title: renaming the second "Twin" retitles the first item.
    controller->session().renameBody(b, "Moon & Co");
    EXPECT_EQ(bodyListTitles(), (QStringList{"Moon & Co", "Twin"}));
    // Shown as typed: '&' is no mnemonic.
    EXPECT_EQ(controller->bodyListItems().first()->text(), "Moon && Co");

    // A name longer than the field is cut, and the item matches the stored name.
    const std::string longName(300, 'x');
    controller->session().renameBody(b, longName);
    EXPECT_EQ(std::string(b.name), std::string(254, 'x'));
    EXPECT_EQ(bodyListTitles().first().toStdString(), std::string(b.name));
    world().deleteBody(b.bodyId);
    EXPECT_EQ(bodyListTitles(), (QStringList{"Twin"}));

    controller->deleteAllBodies();
    EXPECT_TRUE(bodyListTitles().isEmpty());
    EXPECT_EQ(world().createBody()->bodyId, 103); // the id sequence goes on
}

TEST_F(AppTest, RenameOfABodyWithoutAnItemChangesNothing) {
    Body& a = addBody("Listed");
    // An item renamed by hand away from its body: the body's item can no longer be found.
    controller->session().renameBody(a, "Other");
    std::strcpy(a.name, "Lost");
    controller->session().renameBody(a, "New");
    EXPECT_STREQ(a.name, "Lost");
    EXPECT_EQ(bodyListTitles(), (QStringList{"Other"}));
}

TEST_F(AppTest, BodyListSurvivesAdaptiveStepsAndMerges) {
    leaveDesignMode();
    world().adaptiveTimeStepping = true;
    world().timeStep = 0.01;
    addBody("Far", {-1000, 0, 0});
    addBody("Near", {0, 0, 0});
    addBody("Close", {1.5, 0, 0});
    world().mergeOnCollision = true;
    for (int i = 0; i < 20 && world().bodies->getCount() == 3; ++i)
        controller->session().step();
    world().removeMergedBodies();
    EXPECT_EQ(world().bodies->getCount(), 2);
    QStringList expected;
    for (ListNode* n = world().bodies->getFirst(); n; n = n->next)
        expected << QString::fromUtf8(bodyAt(n)->name);
    EXPECT_EQ(bodyListTitles(), expected);
}

TEST_F(AppTest, SelectingFromTheBodyListTakesTheFirstBodyOfThatName) {
    Body& first = addBody("Twin");
    addBody("Twin");
    controller->bodyListItems().last()->trigger();
    EXPECT_EQ(mainView().selectedBodyId, first.bodyId);

    // With no main view window the list is disabled and selection does nothing.
    controller->viewWindows().closeAll();
    for (QAction* item : controller->bodyListItems())
        EXPECT_FALSE(item->isEnabled());
    controller->bodyListItems().first()->trigger();
    EXPECT_EQ(controller->session().mainView(), nullptr);
}
