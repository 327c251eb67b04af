// Palette edits as undo steps: one step per commit, merged while the same field of the same object
// is edited again, and the palettes and the body menu showing what undo and redo bring back.
#include "PaletteFixture.h"

#include "View.h"
#include "World.h"

#include <QAction>
#include <QUndoStack>

using namespace gravitas;

namespace {

class UndoPaletteTest : public PaletteTest {
protected:
    QUndoStack& stack() { return controller->session().undoStack(); }
    QString undoText() { return controller->menus().menuUndo->text(); }
    // The palette shows the text once its refresh has run after the change.
    bool shows(QWidget* palette, const char* name, const QString& text) {
        return waitFor([&] { return field(palette, name)->text() == text; });
    }
};

TEST_F(UndoPaletteTest, ABodyFieldEditedTwiceIsOneStepAndThePaletteFollowsUndoAndRedo) {
    Body& body = addBody("Earth");
    const int id = body.bodyId;
    controller->session().clearUndoStack();
    typeAndReturn(field(bodyPalette, "mass"), "2");
    typeAndReturn(field(bodyPalette, "mass"), "3");
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(undoText(), "&Undo Change Mass of Earth");
    typeAndReturn(field(bodyPalette, "radius"), "7");
    EXPECT_EQ(stack().count(), 2);

    stack().undo();
    stack().undo();
    EXPECT_EQ(world().findBody(id)->mass, 1.0);
    EXPECT_TRUE(shows(bodyPalette, "mass", "1"));
    EXPECT_TRUE(shows(bodyPalette, "radius", QString::number(world().findBody(id)->radius)));
    stack().redo();
    EXPECT_EQ(world().findBody(id)->mass, 3.0);
    EXPECT_TRUE(shows(bodyPalette, "mass", "3"));
}

// Ctrl+Z and Ctrl+Shift+Z in a field: the field's own while it holds typing not yet committed,
// the document's once the typing is committed. Undoing the typing back and committing it again
// once merged the edit into nothing: the history was emptied and Redo lost.
TEST_F(UndoPaletteTest, UndoInAFieldIsTheFieldsWhileTypingAndTheDocumentsAfter) {
    const int id = addBody("Earth").bodyId;
    controller->session().clearUndoStack();
    QLineEdit* mass = field(bodyPalette, "mass");
    const auto undoKey = [mass] { QTest::keyClick(mass, Qt::Key_Z, Qt::ControlModifier); };
    const auto redoKey = [mass] {
        QTest::keyClick(mass, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    };
    typeAndReturn(mass, "7");
    ASSERT_EQ(stack().count(), 1);
    ASSERT_TRUE(mass->hasFocus());

    undoKey();
    EXPECT_EQ(world().findBody(id)->mass, 1.0);
    EXPECT_EQ(stack().index(), 0);
    EXPECT_TRUE(shows(bodyPalette, "mass", "1"));
    redoKey();
    EXPECT_EQ(world().findBody(id)->mass, 7.0);
    EXPECT_TRUE(shows(bodyPalette, "mass", "7"));

    type(mass, "9");
    for (int keys = 0; keys < 4 && mass->text() != "7"; ++keys)
        undoKey();
    EXPECT_EQ(mass->text(), "7");
    EXPECT_EQ(stack().index(), 1);
    redoKey();
    EXPECT_NE(mass->text(), "7");
    EXPECT_EQ(stack().index(), 1);
    while (mass->isUndoAvailable())
        undoKey();
    QTest::keyClick(mass, Qt::Key_Return);
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(world().findBody(id)->mass, 7.0);

    undoKey();
    EXPECT_EQ(world().findBody(id)->mass, 1.0);
    EXPECT_EQ(stack().count(), 1);
    EXPECT_TRUE(stack().canRedo());
}

TEST_F(UndoPaletteTest, RenameAndDeleteComeBackInThePaletteAndTheBodyMenu) {
    addBody("Earth");
    const int id = addBody("Moon").bodyId;
    controller->session().clearUndoStack();
    typeAndReturn(field(bodyPalette, "name"), "Luna");
    QTest::mouseClick(control<QPushButton>(bodyPalette, "deleteButton"), Qt::LeftButton);
    EXPECT_EQ(world().findBody(id), nullptr);
    EXPECT_EQ(undoText(), "&Undo Delete Luna");

    stack().undo();
    ASSERT_NE(world().findBody(id), nullptr);
    EXPECT_TRUE(shows(bodyPalette, "name", "Luna"));
    stack().undo();
    EXPECT_STREQ(world().findBody(id)->name, "Moon");
    EXPECT_TRUE(shows(bodyPalette, "name", "Moon"));
    EXPECT_EQ(controller->session().bodyList().titles(),
              (std::vector<std::string>{"Earth", "Moon"}));
}

TEST_F(UndoPaletteTest, SimulationAndViewPaletteEditsUndo) {
    leaveDesignMode();
    controller->session().clearUndoStack();
    const World& w = world();
    const double timeStep = w.timeStep;
    typeAndReturn(field(sim, "timestep"), "0.5");
    // One choice sets two parameters: one step gives both back.
    choose(control<QComboBox>(sim, "collisiontype"), "collisionelastic");
    ASSERT_FALSE(w.mergeOnCollision);
    typeAndReturn(field(viewPalette, "gridspacing"), "12");
    EXPECT_EQ(stack().count(), 3);
    EXPECT_EQ(undoText(), "&Undo Change Grid Spacing of View 0");

    stack().undo();
    EXPECT_EQ(mainView().gridSpacing, 100.0);
    EXPECT_TRUE(shows(viewPalette, "gridspacing", "100"));
    stack().undo();
    EXPECT_TRUE(w.mergeOnCollision);
    EXPECT_EQ(w.restitution, 1.0);
    EXPECT_TRUE(waitFor([this] {
        return chosen(control<QComboBox>(sim, "collisiontype")) == "collisioninelasticmerge";
    }));
    stack().undo();
    EXPECT_EQ(w.timeStep, timeStep);
    EXPECT_TRUE(shows(sim, "timestep", QString::number(timeStep)));
}

} // namespace
