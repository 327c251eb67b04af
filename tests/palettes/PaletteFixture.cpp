/*
 * Starts the application for a test, dismisses its splash window and drives the palettes with
 * mouse and key events, so an edit passes through the same widgets a user touches. Set-up fetches
 * the palette pointers that the helpers and tests share; they are not to be used once tear-down
 * has destroyed the controller. A failed ASSERT in a helper returns from that helper alone, and
 * the calling test goes on.
 */
#include "PaletteFixture.h"

#include "InstallPalettes.h"
#include "View.h"
#include "World.h"

#include <QAbstractItemView>
#include <QDockWidget>
#include <QPointer>
#include <QTest>

using namespace gravitas;

void PaletteTest::SetUp() {
    controller = std::make_unique<Controller>(dialogs);
    installPalettes(*controller);
    ASSERT_TRUE(controller->applicationDidFinishLaunching());
    // Clicked away as a user does; once shown it would take the keyboard focus from a palette.
    const QPointer<QWidget> splash = controller->splashWindow();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash, kGenerousTimeoutMs));
    QTest::mouseClick(splash, Qt::LeftButton);
    // The splash window may be deleted or merely hidden by the click; the QPointer turns null in
    // the first case, so both count as gone.
    ASSERT_TRUE(waitFor([&splash] { return !splash || !splash->isVisible(); }));
    sim = qobject_cast<SimulationWindowController*>(
        controller->paletteWindows().dock(PaletteWindows::Palette::Simulation)->palette());
    viewPalette = qobject_cast<ViewWindowController*>(
        controller->paletteWindows().dock(PaletteWindows::Palette::View)->palette());
    bodyPalette = qobject_cast<BodyWindowController*>(
        controller->paletteWindows().dock(PaletteWindows::Palette::Body)->palette());
    textPalette = qobject_cast<TextOutputController*>(
        controller->paletteWindows().dock(PaletteWindows::Palette::Text)->palette());
    // A qobject_cast yields null when a dock holds a palette of another class; stopping here keeps
    // the tests from using such a pointer.
    ASSERT_TRUE(sim && viewPalette && bodyPalette && textPalette);
    ASSERT_NE(controller->session().mainView(), nullptr);
    // The view window enables the view palette; its next refresh fills it.
    ASSERT_TRUE(waitFor([this] { return !field(viewPalette, "cz")->text().isEmpty(); }));
}

void PaletteTest::TearDown() {
    controller.reset();
}

View& PaletteTest::mainView() {
    return *controller->session().mainView();
}

void PaletteTest::leaveDesignMode() {
    // The button toggles, so a click outside design mode would enter it instead.
    ASSERT_TRUE(controller->session().editing());
    QTest::mouseClick(sim->editButton(), Qt::LeftButton);
    ASSERT_FALSE(controller->session().editing());
}

// Selects the body in the model and waits until the palette shows its name. The wait compares
// names alone: give a body the name already shown and it ends before any refresh.
Body& PaletteTest::addBody(const char* name, Vector position) {
    Body* body = world().createBody();
    controller->session().renameBody(*body, name);
    body->position = position;
    mainView().selectedBodyId = body->bodyId;
    // The body palette shows the selected body from its next refresh on.
    EXPECT_TRUE(waitFor([this, name] { return field(bodyPalette, "name")->text() == name; }));
    return *body;
}

// Leaves the text uncommitted, since no Return or Tab follows. The first character replaces the
// selected content; an empty text sends no key and leaves the old content in place.
void PaletteTest::type(QLineEdit* field, const QString& text) {
    QWidget* window = field->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, kGenerousTimeoutMs));
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    // One key event per character; QTest's own typing knows only ASCII.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void PaletteTest::typeAndReturn(QLineEdit* field, const QString& text) {
    type(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void PaletteTest::typeAndLeave(QLineEdit* field, const QString& text) {
    type(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_FALSE(field->hasFocus());
}

void PaletteTest::choose(QComboBox* popUp, const char* outlet) {
    const int index = popUp->findData(QString::fromLatin1(outlet));
    ASSERT_GE(index, 0) << outlet;
    popUp->showPopup();
    QAbstractItemView* list = popUp->view();
    ASSERT_TRUE(waitFor([list] { return list->isVisible(); })) << outlet;
    // Highlighting alone chooses nothing; the Return key that follows picks the item as a user
    // would.
    list->setCurrentIndex(list->model()->index(index, popUp->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(waitFor([list] { return !list->isVisible(); })) << outlet;
}

void PaletteTest::waitForRefreshes(const PaletteController* palette) {
    ASSERT_TRUE(palette->timerExists());
    const int before = palette->refreshCount();
    ASSERT_TRUE(waitFor([palette, before] { return palette->refreshCount() >= before + 2; }));
}
