/*
 * Tests the body palette from its controls down to the Body they edit, and on to the menu, the log
 * and the other palettes. The main view's selectedBodyId decides which body is shown, and addBody
 * leaves its new body selected, so edits go to the body added last. Changes made outside the
 * palette reach it at a refresh, and the tests await those with waitFor. Text typed without Return
 * stays pending in its field, and several tests are about what becomes of it when the body or the
 * selection changes.
 */
#include "PaletteFixture.h"

#include "ColorWell.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "View.h"
#include "World.h"

#include <QAction>
#include <QColorDialog>
#include <QMdiArea>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>

using namespace gravitas;

namespace {

class BodyPaletteTest : public PaletteTest {
protected:
    // The titles of the body list in the body menu.
    QStringList bodyList() {
        QStringList titles;
        // Menu texts double an ampersand, because a single one marks the shortcut letter. Undoing
        // that gives the plain name.
        for (QAction* item : controller->bodyListItems())
            titles << item->text().replace("&&", "&");
        return titles;
    }

    // Checks the look of a palette with no body to show: text fields off and blank, pop-ups
    // without a choice, the colour well without a colour. It does not wait, so a caller whose
    // change arrives by a refresh has to wait for that first.
    void expectDisabledAndEmpty() {
        for (QLineEdit* f : bodyPalette->findChildren<QLineEdit*>()) {
            if (f->objectName() == "bodyListFilter") // the list of all bodies stays usable
                continue;
            EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
            EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
        }
        for (QComboBox* p : bodyPalette->findChildren<QComboBox*>()) {
            EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();
            EXPECT_EQ(p->currentIndex(), -1) << p->objectName().toStdString();
        }
        EXPECT_FALSE(control<ColorWell>(bodyPalette, "color")->isEnabled());
        // No colour at all, which is not the same as black.
        EXPECT_FALSE(control<ColorWell>(bodyPalette, "color")->color());
        EXPECT_FALSE(control<QPushButton>(bodyPalette, "deleteButton")->isEnabled());
    }
};

TEST_F(BodyPaletteTest, ShowsAndEditsTheSelectedBody) {
    leaveDesignMode();
    Body& body = addBody("Probe", {1, 2, 3});
    // The loop below looks the body up by this id after each edit, so a body that has gone fails
    // the assertion there.
    const int id = body.bodyId;
    EXPECT_EQ(field(bodyPalette, "name")->text(), "Probe");
    EXPECT_EQ(field(bodyPalette, "py")->text(), "2");
    EXPECT_TRUE(field(bodyPalette, "mass")->isEnabled());

    const struct {
        const char* field;
        const char* typed;
        double expected;
        // Pointers to members say where the typed value lands. Either scalar is set, or vector
        // picks a Vector of the body and component a coordinate in it: for "py" the value read
        // back is body.position.y.
        double Body::*scalar;
        double Vector::*component;
        Vector Body::*vector;
    } cases[] = {
        {"px", "1e2", 100.0, nullptr, &Vector::x, &Body::position},
        {"py", "-4", -4.0, nullptr, &Vector::y, &Body::position},
        {"pz", "0.25", 0.25, nullptr, &Vector::z, &Body::position},
        {"vx", "5", 5.0, nullptr, &Vector::x, &Body::velocity},
        {"vy", "6", 6.0, nullptr, &Vector::y, &Body::velocity},
        {"vz", "7", 7.0, nullptr, &Vector::z, &Body::velocity},
        // Mass and radius are stored as typed, without a range check.
        {"mass", "-2", -2.0, &Body::mass, nullptr, nullptr},
        {"radius", "0", 0.0, &Body::radius, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        typeAndReturn(field(bodyPalette, c.field), c.typed);
        const Body* b = world().findBody(id);
        ASSERT_NE(b, nullptr);
        const double stored = c.scalar ? b->*c.scalar : (b->*c.vector).*c.component;
        EXPECT_EQ(stored, c.expected) << c.field;
    }
    // The field shows the stored number printed anew, not the typed text: "1e2" comes back as 100.
    EXPECT_EQ(field(bodyPalette, "px")->text(), "100");

    QComboBox* trace = control<QComboBox>(bodyPalette, "traceenable");
    QComboBox* vectors = control<QComboBox>(bodyPalette, "vectorenable");
    // The body starts with its trace off and its vectors on, so both choices below are real
    // changes.
    EXPECT_EQ(chosen(trace), "tracefalse");
    EXPECT_EQ(chosen(vectors), "vectortrue");
    choose(trace, "tracetrue");
    choose(vectors, "vectorfalse");
    EXPECT_TRUE(world().findBody(id)->traceEnabled);
    EXPECT_FALSE(world().findBody(id)->showVectors);
}

TEST_F(BodyPaletteTest, TypedAccelerationIsStoredThenRecomputed) {
    leaveDesignMode();
    const int id = addBody("Alone").bodyId;
    typeAndReturn(field(bodyPalette, "ax"), "5");
    // Both checks come before any wait, since the recomputation would replace the 5 as soon as it
    // got its turn.
    EXPECT_EQ(world().findBody(id)->acceleration.x, 5.0);
    EXPECT_EQ(field(bodyPalette, "ax")->text(), "5");
    // A lone body has no acceleration: the stopped world recomputes it within 0.2 s.
    EXPECT_TRUE(waitFor([this] { return field(bodyPalette, "ax")->text() == "0"; }));
}

TEST_F(BodyPaletteTest, RenameShowsInThePaletteTheBodyMenuAndTheLog) {
    leaveDesignMode();
    addBody("Alpha", {-100, 0, 0});
    Body& beta = addBody("Beta", {100, 0, 0});
    // Beta was added last and is therefore the selected body. The ampersand in the name tests the
    // doubling that bodyList undoes.
    typeAndReturn(field(bodyPalette, "name"), "Comet & tail");
    EXPECT_STREQ(beta.name, "Comet & tail");
    EXPECT_EQ(field(bodyPalette, "name")->text(), "Comet & tail");
    EXPECT_EQ(bodyList(), (QStringList{"Alpha", "Comet & tail"}));

    // The log is begun before the step, so that the step's line is in it. The tabs around the name
    // in the check show that it fills a whole column.
    QTest::mouseClick(textPalette->findChild<QPushButton*>("begin"), Qt::LeftButton);
    controller->session().step();
    EXPECT_NE(textPalette->text().find("\tComet & tail\t"), std::string::npos);
}

TEST_F(BodyPaletteTest, PastedNamesWithControlCharactersAreRefused) {
    leaveDesignMode();
    Body& body = addBody("Before");
    // Each row pairs a palette with a way to read the name it edits, so one loop can hold all
    // three to the same rule.
    const struct {
        const char* name;
        QWidget* palette;
        std::function<const char*()> stored;
    } names[] = {{"body", bodyPalette, [&] { return body.name; }},
                 {"view", viewPalette, [&] { return mainView().name; }},
                 {"world", sim, [&] { return world().name; }}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        QLineEdit* name = field(n.palette, "name");
        const std::string before = n.stored();
        // A newline in the middle, an escape character at the start and a delete character at the
        // end: the position must not matter.
        for (const char* pasted : {"a\nb", "\x1B[31mred", "x\x7F"}) {
            SCOPED_TRACE(pasted);
            dialogs.alerts.clear();
            // The answer is set before Return is pressed, because the alert comes up within that
            // key press.
            dialogs.alertAnswers = {0};
            type(name, QString());
            name->insert(QString::fromUtf8(pasted)); // as a paste inserts it
            QTest::keyClick(name, Qt::Key_Return);
            EXPECT_EQ(n.stored(), before);
            // The refused text does not stay in the field; the old name is put back.
            EXPECT_EQ(name->text().toStdString(), before);
            ASSERT_EQ(dialogs.alerts.size(), 1u);
            EXPECT_EQ(dialogs.alerts[0].title, "Invalid Name");
        }
        dialogs.alerts.clear();
        type(name, QString());
        // A tab is a control character too, yet it is accepted and stored unchanged.
        name->insert("tab\tkept");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_STREQ(n.stored(), "tab\tkept");
        EXPECT_TRUE(dialogs.alerts.empty());
    }
}

TEST_F(BodyPaletteTest, DeleteButtonRemovesTheBodyAndEmptiesThePalette) {
    leaveDesignMode();
    addBody("Keep");
    const int id = addBody("Doomed").bodyId;
    QTest::mouseClick(control<QPushButton>(bodyPalette, "deleteButton"), Qt::LeftButton);
    EXPECT_EQ(world().findBody(id), nullptr);
    EXPECT_EQ(world().bodies->getCount(), 1);
    EXPECT_EQ(bodyList(), QStringList{"Keep"});
    // The view keeps the id of the deleted body. The palette empties because that id no longer
    // finds a body, not because the selection was reset.
    EXPECT_EQ(mainView().selectedBodyId, id);
    expectDisabledAndEmpty();
}

TEST_F(BodyPaletteTest, NoMainViewWindowDisablesAndEmptiesThePalette) {
    leaveDesignMode();
    addBody("Orphan");
    ASSERT_TRUE(field(bodyPalette, "px")->isEnabled());
    // The test deletes no body here. Without a main view there is just no selection left to say
    // which body to show.
    controller->viewWindows().closeAll();
    ASSERT_EQ(controller->viewWindows().main(), nullptr);
    EXPECT_TRUE(waitFor([this] { return !field(bodyPalette, "px")->isEnabled(); }));
    expectDisabledAndEmpty();
}

TEST_F(BodyPaletteTest, TextBeingTypedWhenTheBodyVanishesIsDropped) {
    leaveDesignMode();
    const int id = addBody("Short-lived", {1, 0, 0}).bodyId;
    QLineEdit* px = field(bodyPalette, "px");
    // The 99 is typed without Return, so it is pending when the body goes.
    type(px, "99");
    world().deleteBody(id);
    EXPECT_TRUE(waitFor([px] { return !px->isEnabled(); }));
    EXPECT_EQ(px->text(), "");
    // With no control in use there is no pending text left that a later commit could write.
    EXPECT_EQ(bodyPalette->selectedControl(), nullptr);
    // A new body selected later is not written with the old text.
    Body& next = addBody("Next", {3, 0, 0});
    EXPECT_TRUE(waitFor([px] { return px->text() == "3"; }));
    EXPECT_EQ(next.position.x, 3.0);
}

TEST_F(BodyPaletteTest, TextTypedForABodyGoesToItWhenTheSelectionMovesOn) {
    leaveDesignMode();
    Body& first = addBody("First");
    Body& second = addBody("Second");
    QLineEdit* mass = field(bodyPalette, "mass");
    // The 777 is pending too, typed for Second. It has to be written before the field is refilled
    // for First; the other way round it would be lost or land in the wrong body.
    type(mass, "777");
    // The body menu's key works from the palette field and selects the other body.
    QTest::keyClick(mass, Qt::Key_BracketLeft, Qt::ControlModifier);
    ASSERT_EQ(mainView().selectedBodyId, first.bodyId);
    EXPECT_TRUE(waitFor([this] { return field(bodyPalette, "name")->text() == "First"; }));
    EXPECT_EQ(second.mass, 777.0);
    EXPECT_EQ(first.mass, 1.0);
    EXPECT_EQ(mass->text(), "1");
    // Return now commits the 1 that is shown, not a leftover 777.
    QTest::keyClick(mass, Qt::Key_Return);
    EXPECT_EQ(first.mass, 1.0);
}

TEST_F(BodyPaletteTest, FollowsTheMainViewWindowsSelection) {
    leaveDesignMode();
    addBody("First");
    GravitasGLWindowController* firstWindow = controller->viewWindows().main();
    controller->newView();
    GravitasGLWindowController* secondWindow = controller->viewWindows().main();
    ASSERT_NE(firstWindow, secondWindow);
    // The new window is already the main one, so Second is selected in its view while the first
    // view still has First selected.
    addBody("Second");
    QLineEdit* name = field(bodyPalette, "name");
    EXPECT_TRUE(waitFor([name] { return name->text() == "Second"; }));
    // Bringing the first window to the front is enough to switch the palette back; neither view's
    // selection is touched.
    controller->mainWindow()->mdiArea()->setActiveSubWindow(firstWindow);
    EXPECT_TRUE(waitFor([name] { return name->text() == "First"; }));
}

TEST_F(BodyPaletteTest, ColourWellWritesThePickedColour) {
    leaveDesignMode();
    Body& body = addBody("Red giant");
    auto* well = control<ColorWell>(bodyPalette, "color");
    QTest::mouseClick(well, Qt::LeftButton);
    ASSERT_NE(well->dialog(), nullptr);
    // The body takes the dialogue's current colour straight away, without the dialogue being
    // accepted. A channel of 255 is stored as 1.0.
    well->dialog()->setCurrentColor(QColor(255, 0, 0));
    EXPECT_EQ(body.color[0], 1.0f);
    EXPECT_EQ(body.color[1], 0.0f);
    EXPECT_EQ(body.color[2], 0.0f);
    // Disabling the well closes its dialogue: there is nothing to pick a colour for.
    world().deleteBody(body.bodyId);
    EXPECT_TRUE(waitFor([well] { return !well->dialog(); }));
}

TEST_F(BodyPaletteTest, OpenColourDialogueShowsTheColourOfTheShownBody) {
    leaveDesignMode();
    Body& red = addBody("Red");
    // The temporary array lives to the end of the statement, so copy_n can read it through
    // begin().
    std::copy_n(std::array{1.0f, 0.0f, 0.0f}.begin(), 3, red.color);
    Body& blue = addBody("Blue");
    std::copy_n(std::array{0.0f, 0.0f, 1.0f}.begin(), 3, blue.color);
    mainView().selectedBodyId = red.bodyId;
    auto* well = control<ColorWell>(bodyPalette, "color");
    // The selection was set directly in the view, so the well has to be seen with Red's colour
    // before it is clicked.
    ASSERT_TRUE(waitFor([well] { return well->color() == std::array{1.0f, 0.0f, 0.0f}; }));
    QTest::mouseClick(well, Qt::LeftButton);
    QColorDialog* dialog = well->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentColor(), QColor(255, 0, 0));

    // The dialogue stays open while the selection moves. It takes on Blue's colour, and the green
    // chosen next goes to Blue; Red keeping its own channels shows that neither step wrote to it.
    mainView().selectedBodyId = blue.bodyId;
    EXPECT_TRUE(waitFor([dialog] { return dialog->currentColor() == QColor(0, 0, 255); }));
    dialog->setCurrentColor(QColor(0, 255, 0));
    EXPECT_EQ(blue.color[1], 1.0f);
    EXPECT_EQ(red.color[0], 1.0f);
    EXPECT_EQ(red.color[1], 0.0f);
}

// Every text field of every palette holds the widest text "%g" prints.
TEST_F(BodyPaletteTest, TextFieldsHoldEveryGText) {
    for (QWidget* palette : std::initializer_list<QWidget*>{sim, viewPalette, bodyPalette}) {
        QWidget* window = palette->window();
        window->show();
        // At its smallest size the window gives the fields the least room, which is the case that
        // matters.
        window->resize(window->minimumSizeHint());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kGenerousTimeoutMs));
        ASSERT_TRUE(waitFor([window] { return window->size() == window->minimumSizeHint(); }));
        // Delivers layout requests still in the queue, so that the field rectangles read below are
        // settled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QLineEdit* f : palette->findChildren<QLineEdit*>()) {
            // The style's contents rectangle leaves out the frame, so the text is measured against
            // the room inside the field and not the widget's width.
            QStyleOptionFrame option;
            option.initFrom(f);
            option.rect = f->rect();
            option.lineWidth = f->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, f);
            const QRect contents =
                f->style()->subElementRect(QStyle::SE_LineEditContents, &option, f);
            const int room = contents.width() - 4;
            // With six significant digits, an exponent of three digits and a sign, "-1.23457e+308"
            // has 13 characters. "-0.000123457", with 12, is the longest form without an exponent.
            // Which is widest depends on the font, so each is measured.
            for (const char* text : {"-1.23457e+308", "-2.22507e-308", "-0.000123457"})
                EXPECT_GE(room, f->fontMetrics().horizontalAdvance(QLatin1String(text)))
                    << palette->objectName().toStdString() << "." << f->objectName().toStdString()
                    << " " << text;
        }
    }
}

} // namespace
