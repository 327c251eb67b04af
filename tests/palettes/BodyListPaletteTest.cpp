/*
 * Drives the body palette's list of bodies with key and mouse events. The tests create and delete
 * bodies in the world directly, and the list catches up at a later refresh, so they poll with
 * waitFor before relying on the rows. Typing in the filter narrows the list at once, and a click
 * on a row sets the main view's selected body.
 */
#include "PaletteFixture.h"

#include "View.h"
#include "World.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QTest>

using namespace gravitas;

namespace {
// The body palette's list of every body: filtered by a text, a chosen row selects the body in
// the main view.
class BodyListPaletteTest : public PaletteTest {
protected:
    QListView* list() { return control<QListView>(bodyPalette, "bodyList"); }
    QLineEdit* filter() { return field(bodyPalette, "bodyListFilter"); }

    QStringList rows() {
        QStringList shown;
        const QAbstractItemModel* model = list()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->index(r, 0).data().toString();
        return shown;
    }
};

TEST_F(BodyListPaletteTest, ListsEveryBodyFiltersAndSelects) {
    std::vector<int> ids;
    for (int i = 0; i < 60; ++i) {
        Body* body = world().createBody();
        controller->session().renameBody(*body, QString("Moon %1").arg(i).toStdString());
        // The index is the number in the name, so ids[52] is Moon 52 whatever row it is shown in.
        ids.push_back(body->bodyId);
    }
    EXPECT_TRUE(waitFor([this] { return rows().size() == 60; }));
    EXPECT_EQ(rows().first(), "Moon 0");
    EXPECT_EQ(rows().last(), "Moon 59");

    QTest::keyClicks(filter(), "moon 5");
    EXPECT_EQ(rows(), (QStringList{"Moon 5", "Moon 50", "Moon 51", "Moon 52", "Moon 53", "Moon 54",
                                   "Moon 55", "Moon 56", "Moon 57", "Moon 58", "Moon 59"}));
    // Rows count the matches, not the bodies: behind Moon 5, Moon 50 and Moon 51, row 3 is Moon
    // 52.
    const QModelIndex row = list()->model()->index(3, 0);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(row).center());
    EXPECT_EQ(mainView().selectedBodyId, ids[52]);
    EXPECT_EQ(field(bodyPalette, "name")->text(), "Moon 52");

    // A deletion leaves the list at the next refresh.
    world().deleteBody(ids[52]);
    EXPECT_TRUE(waitFor([this] { return !rows().contains("Moon 52"); }));
    // The filter text still applies, so the 11 matches less the deleted one remain.
    EXPECT_EQ(rows().size(), 10);
}

TEST_F(BodyListPaletteTest, MoreBodiesPutsTheFocusInTheFilter) {
    for (int i = 0; i < 41; ++i)
        world().createBody();
    controller->bodyListItems();
    controller->menus().menuMoreBodies->trigger();
    EXPECT_TRUE(waitFor([this] { return filter()->hasFocus(); }));
    EXPECT_EQ(rows().size(), 41);
}
} // namespace
