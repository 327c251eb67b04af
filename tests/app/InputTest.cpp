/*
 * These tests send drag, drop and key events to the application's windows and check which part of
 * it acts on them. A dropped file has to open as a document, an editable field has to keep its
 * editing keys, and the same keys pressed elsewhere have to reach the menu commands. Focus decides
 * where a key goes, so the tests wait for the focus or the active window before they press
 * anything.
 */
#include "AppFixture.h"

#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "View.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

TEST_F(AppTest, ADroppedDocumentOpensAfterTheConfirmation) {
    addBody("Dropped");
    ASSERT_EQ(save("drop.nbs", true), SaveOutcome::Saved);
    controller->resetSimFromMenu();
    // Forgets any alert from saving and resetting, so that the count after the drop is the drop's
    // own.
    dialogs.alerts.clear();

    QWindow* window = controller->mainWindow()->windowHandle();
    ASSERT_NE(window, nullptr);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path("drop.nbs"))});
    // The events carry positions in the main window's coordinates, so the point inside the MDI
    // area is mapped to them first.
    const QPoint at =
        controller->mainWindow()->mdiArea()->mapTo(controller->mainWindow(), QPoint(50, 50));
    // Sent to the native window rather than to a widget, so Qt finds the target under the position
    // itself. It does so on entering, which is why enter, move and drop have to come in this
    // order.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    EXPECT_TRUE(move.isAccepted());
    dialogs.alertAnswers = {1};
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    // The document may open after the drop event has returned, so the test waits for the body to
    // appear in the list.
    ASSERT_TRUE(waitFor([&] { return !bodyListTitles().isEmpty(); }));
    EXPECT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(bodyListTitles(), (QStringList{"Dropped"}));
    EXPECT_TRUE(controller->session().editing());

    // Something that is no file is refused at the door.
    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

class KeyTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Fields of our own in the floating simulation palette.
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        line = new QLineEdit("two words");
        spin = new QDoubleSpinBox;
        spin->setValue(12.5);
        layout->addWidget(line);
        layout->addWidget(spin);
        // The dock takes ownership of the box and, through it, of both fields; line and spin are
        // plain pointers that nothing here deletes.
        controller->paletteWindows().dock(PaletteWindows::Palette::Simulation)->setWidget(box);
        body = addBody("Selected").bodyId;
        mainView().selectedBodyId = body;
    }

    // Activating a window takes effect through the event loop, hence the wait. A failed assertion
    // leaves only this helper, and the calling test runs on.
    static void focus(QWidget* widget) {
        widget->window()->activateWindow();
        widget->setFocus();
        ASSERT_TRUE(waitFor([&] { return widget->hasFocus(); }));
    }

    QLineEdit* line = nullptr;
    QDoubleSpinBox* spin = nullptr;
    int body = 0;
};

TEST_F(KeyTest, CtrlBackspaceInAFieldEditsTheFieldAndNeverDeletesABody) {
    focus(line);
    // Puts the cursor after the last letter without selecting, so the key removes "words" and
    // leaves "two " with its space.
    line->end(false);
    QTest::keyClick(line, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "two ");
    EXPECT_NE(world().findBody(body), nullptr);

    focus(spin);
    QTest::keyClick(spin, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_NE(world().findBody(body), nullptr);

    // A read-only field does not keep the key: the command deletes the selected body.
    line->setReadOnly(true);
    // The spin box had the focus last, so the line edit has to get it back before the key is sent.
    focus(line);
    QTest::keyClick(line, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(world().findBody(body), nullptr);
}

TEST_F(KeyTest, CtrlArrowsInAFieldMoveByWordsAndNeverPan) {
    // Watching the actions catches a pan command even if it would hardly move the camera.
    QSignalSpy panLeft(menus().menuPanLeft, &QAction::triggered);
    QSignalSpy panRight(menus().menuPanRight, &QAction::triggered);
    QSignalSpy panUp(menus().menuPanUp, &QAction::triggered);
    focus(line);
    line->end(false);
    QTest::keyClick(line, Qt::Key_Left, Qt::ControlModifier);
    // "two words" has 9 characters and its second word starts at 4, so one step left goes from 9
    // to 4 and one step right goes back to 9.
    EXPECT_EQ(line->cursorPosition(), 4);
    QTest::keyClick(line, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(line->cursorPosition(), 9);
    QTest::keyClick(line, Qt::Key_Up, Qt::ControlModifier);
    focus(spin);
    QTest::keyClick(spin, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(panLeft.count() + panRight.count() + panUp.count(), 0);
}

TEST_F(KeyTest, ViewKeysActOnTheMainViewFromAFloatingPalette) {
    QSignalSpy zoomIn(menus().menuZin, &QAction::triggered);
    QSignalSpy panUp(menus().menuPanUp, &QAction::triggered);
    // A bare widget that takes the focus but has no use for the keys, so they go on to the
    // shortcuts.
    auto* button = new QWidget;
    button->setFocusPolicy(Qt::StrongFocus);
    controller->paletteWindows().dock(PaletteWindows::Palette::Body)->setWidget(button);
    focus(button);
    QTest::keyClick(button, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_Up, Qt::ControlModifier);
    // Ctrl+= and Ctrl++ both zoom in, so keyboards with the plus on a shifted key work too.
    EXPECT_EQ(zoomIn.count(), 2);
    EXPECT_EQ(panUp.count(), 1);
    QTest::keyClick(button, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(world().findBody(body), nullptr);
}

TEST_F(AppTest, FileKeysWorkWhileTheSplashIsInFront) {
    QWidget* splash = controller->splashWindow();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash, kGenerousTimeoutMs));
    splash->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == splash; }));

    addBody("Work");
    // Answer 2 cancels the new document, so the unsaved body is still there for Ctrl+S to save.
    dialogs.alertAnswers = {2};
    QTest::keyClick(splash, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].title, "Command Confirmation");
    dialogs.saveAnswers = {std::nullopt};
    QTest::keyClick(splash, Qt::Key_S, Qt::ControlModifier);
    // The panel was asked for exactly once, so the key reached the save command although the
    // splash was the active window.
    EXPECT_EQ(dialogs.savePanels, 1);
}
