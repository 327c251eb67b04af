#include "AppFixture.h"

#include "View.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

using namespace gravitas;

namespace {
class BodyMenuTest : public AppTest {
protected:
    static QString name(int i) { return QString("Body %1").arg(i); }

    QStringList expectedTitles(const QList<int>& numbers) {
        QStringList titles;
        for (const int i : numbers)
            titles << name(i);
        return titles;
    }
};

// The menu lists the first 40 bodies in creation order and "More Bodies…" when there are more;
// it follows creations and deletions.
TEST_F(BodyMenuTest, ListsAtMostFortyBodiesAndFollowsChanges) {
    std::vector<int> ids;
    for (int i = 0; i < 45; ++i)
        ids.push_back(addBody(name(i).toUtf8().constData()).bodyId);
    QList<int> shown;
    for (int i = 0; i < 40; ++i)
        shown << i;
    EXPECT_EQ(bodyListTitles(), expectedTitles(shown));
    EXPECT_TRUE(menus().menuMoreBodies->isVisible());
    EXPECT_EQ(menus().menuBody->actions().last(), menus().menuMoreBodies);

    // A listed body deleted: the 41st moves up; an unlisted one deleted: nothing moves.
    shown.removeOne(3);
    shown << 40;
    world().deleteBody(ids[3]);
    EXPECT_EQ(bodyListTitles(), expectedTitles(shown));
    world().deleteBody(ids[44]);
    EXPECT_EQ(bodyListTitles(), expectedTitles(shown));
    EXPECT_TRUE(menus().menuMoreBodies->isVisible());

    // Down to 40 bodies: no more item; a new body joins the full menu only as more.
    for (const int i : {41, 42, 43})
        world().deleteBody(ids[i]);
    EXPECT_EQ(bodyListTitles(), expectedTitles(shown));
    EXPECT_FALSE(menus().menuMoreBodies->isVisible());
    addBody("Late");
    EXPECT_EQ(bodyListTitles(), expectedTitles(shown));
    EXPECT_TRUE(menus().menuMoreBodies->isVisible());
    controller->deleteAllBodies();
    EXPECT_TRUE(bodyListTitles().isEmpty());
    EXPECT_FALSE(menus().menuMoreBodies->isVisible());
}

TEST_F(BodyMenuTest, MoreBodiesShowsTheBodyPaletteWithItsList) {
    for (int i = 0; i < 41; ++i)
        addBody(name(i).toUtf8().constData());
    controller->paletteWindows().toggle(PaletteWindows::Palette::Body);
    ASSERT_FALSE(controller->paletteWindows().visible(PaletteWindows::Palette::Body));
    QSignalSpy requested(controller.get(), &Controller::bodyListRequested);
    bodyListTitles();
    menus().menuMoreBodies->trigger();
    EXPECT_TRUE(controller->paletteWindows().visible(PaletteWindows::Palette::Body));
    EXPECT_EQ(requested.count(), 1);

    // Without a main view window the more item is disabled with the list.
    controller->viewWindows().closeAll();
    EXPECT_FALSE(menus().menuMoreBodies->isEnabled());
}

TEST_F(BodyMenuTest, SelectingByNameTakesTheFirstBodyOfThatName) {
    Body& first = addBody("Twin");
    addBody("Twin");
    controller->session().selectBodyNamed("Twin");
    EXPECT_EQ(mainView().selectedBodyId, first.bodyId);
    controller->session().selectBodyNamed("Nobody");
    EXPECT_EQ(mainView().selectedBodyId, first.bodyId);
}
} // namespace
