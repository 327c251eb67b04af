/*
 * Drives the application through its controller and menu actions, and checks that menu items, view
 * windows, palettes and the help window agree with each other. The tests typically trigger an
 * action or close a window, then compare several records of the same state: check marks, enabled
 * flags, visibility and the notifications logged in the fixture's palettes. mainWindow() gives the
 * view window that is main at that moment, so a test keeps the pointer it needs before newView()
 * makes another one main. Effects that depend on the window system or a timer are awaited with
 * waitFor; the others are read straight after the call and so must be synchronous.
 */
#include "AppFixture.h"
#include "ViewMenuCommands.h"

#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "View.h"
#include "ViewWindows.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {
// The actions whose enabled state must follow the presence of a main view. The list holds
// pointers, so one list taken at the start of a test shows the current state at each later check.
QList<QAction*> needMainWindow(const MenuItems& m) {
    return {m.menuFilePrint,  m.menuExportView, m.menuDeleteThis, m.menuPanDown,
            m.menuPanLeft,    m.menuPanRight,   m.menuPanUp,      m.menuSelectNext,
            m.menuSelectPrev, m.menuZin,        m.menuZout};
}

// True when each item has the given state, so passing false asks that all are disabled, which is
// stricter than "not all enabled". An empty list gives true.
bool allEnabled(const QList<QAction*>& items, bool enabled) {
    for (const QAction* item : items)
        if (item->isEnabled() != enabled)
            return false;
    return true;
}

// The Ctrl shortcuts a text names ("Ctrl+S", "Ctrl+Shift+S", "Ctrl++", "Ctrl+Arrow keys"), as
// key sequences; "Ctrl + left drag" is a mouse gesture and no shortcut.
QList<QKeySequence> ctrlShortcutsIn(const QString& text) {
    // The order of the alternatives matters: "Arrow keys" must come before the word pattern, which
    // would otherwise stop after "Arrow". The last alternative takes a single character, so
    // "Ctrl++" gives the plus key. A sentence's punctuation is left out: "Ctrl+S," gives "Ctrl+S".
    // The gesture does not match because a space follows its "Ctrl".
    static const QRegularExpression shortcut(
        R"(Ctrl\+(?:Shift\+)?(?:Arrow keys|[A-Za-z][A-Za-z0-9]*|[^\sA-Za-z]))");
    QList<QKeySequence> keys;
    for (const QRegularExpressionMatch& match : shortcut.globalMatch(text)) {
        const QString name = match.captured();
        if (name.endsWith("Arrow keys")) {
            // One phrase stands for four keys: "Ctrl+Shift+Arrow keys" becomes "Ctrl+Shift+Up" and
            // so on. The replacement works on a copy, since QString::replace changes the string in
            // place and each arrow needs the phrase intact.
            for (const char* arrow : {"Up", "Down", "Left", "Right"})
                keys << QKeySequence(QString(name).replace("Arrow keys", arrow));
        } else {
            keys << QKeySequence(name);
        }
    }
    return keys;
}

// Flattens a menu depth first: an action that opens a submenu is listed itself, followed by the
// submenu's actions at any depth, so shortcuts on nested items are found too.
QList<QAction*> menuActions(const QMenu& menu) {
    QList<QAction*> actions;
    for (QAction* action : menu.actions()) {
        actions << action;
        if (const QMenu* sub = action->menu())
            actions << menuActions(*sub);
    }
    return actions;
}
} // namespace

// Under the plain window manager of the tests, whose platform gives Save As no key: every Ctrl
// shortcut that the README or the Keyboard and Mouse help names is the key of one menu item.
TEST_F(AppTest, EveryShortcutTheReadmeAndHelpNameIsOnOneMenuItem) {
    QFile readme(GRAVITAS_README);
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QList<QKeySequence> readmeKeys = ctrlShortcutsIn(QString::fromUtf8(readme.readAll()));
    // The help window has to be opened before its text can be read; the browser's plain text
    // leaves out the markup that could split a shortcut's name.
    menus().menuHelpKeys->trigger();
    ASSERT_NE(controller->helpWindow(), nullptr);
    const QList<QKeySequence> helpKeys =
        ctrlShortcutsIn(controller->helpWindow()->findChild<QTextBrowser*>()->toPlainText());
    const QKeySequence saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    // These checks keep the loop below from passing on nothing: if the pattern stopped matching,
    // both lists would be empty and no key would be compared. In the count of help keys an "Arrow
    // keys" phrase contributes four.
    EXPECT_TRUE(readmeKeys.contains(saveAs));
    EXPECT_TRUE(helpKeys.contains(saveAs));
    EXPECT_GE(helpKeys.size(), 18);

    QList<QAction*> items;
    // Each entry of the menu bar is dereferenced as a menu, so a plain action placed directly in
    // the bar would break this loop.
    for (const QAction* menu : controller->mainWindow()->menuBar()->actions())
        items << menuActions(*menu->menu());
    for (const QKeySequence& key : readmeKeys + helpKeys) {
        SCOPED_TRACE(key.toString().toStdString());
        ASSERT_FALSE(key.isEmpty());
        const auto onItem = [&key](const QAction* item) { return item->shortcuts().contains(key); };
        // Zero means a documented key that no item has. Two or more are just as bad: Qt treats a
        // shortcut shared by enabled actions in one context as ambiguous and triggers neither. A
        // key named in both texts is simply checked twice.
        EXPECT_EQ(std::count_if(items.begin(), items.end(), onItem), 1);
    }

    // The key works: pressed in the splash window in front, it asks where to save.
    dialogs.saveAnswers = {std::nullopt};
    QTest::keyClick(controller->splashWindow(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.savePanels, 1);
}

TEST_F(AppTest, PanPlaneItemsCarryOneCheckMark) {
    EXPECT_EQ(controller->session().views().panType(), PanXY);
    menus().menuViewXZ->trigger();
    EXPECT_EQ(controller->session().views().panType(), PanXZ);
    EXPECT_FALSE(menus().menuViewXY->isChecked());
    EXPECT_TRUE(menus().menuViewXZ->isChecked());
    EXPECT_FALSE(menus().menuViewYZ->isChecked());
    // Any other sender clears the marks and keeps the plane.
    choosePanPlane(menus(), controller->session(), menus().menuZin);
    EXPECT_EQ(controller->session().views().panType(), PanXZ);
    EXPECT_FALSE(menus().menuViewXZ->isChecked());
}

TEST_F(AppTest, ItemsNeedingAMainViewFollowTheViewWindows) {
    // Collected once, while a main view exists; the same actions are checked again after each
    // window closes.
    const QList<QAction*> items = needMainWindow(menus());
    addBody("A");
    GravitasGLWindowController* first = mainWindow();
    ASSERT_TRUE(allEnabled(items, true));

    controller->newView();
    GravitasGLWindowController* second = mainWindow();
    // The rest depends on a new view becoming main at once; only then is the first window the one
    // that is not main.
    ASSERT_NE(first, second);
    ASSERT_EQ(controller->viewWindows().all().size(), 2);

    // Closing a window that is not main leaves the main one and its commands.
    first->close();
    EXPECT_EQ(mainWindow(), second);
    EXPECT_TRUE(allEnabled(items, true));
    EXPECT_TRUE(controller->bodyListItems().first()->isEnabled());

    // A third window is opened so that the main one can be closed while another remains; closing
    // the second afterwards covers the case where none is left.
    controller->newView();
    GravitasGLWindowController* third = mainWindow();
    third->close();
    // The other window becomes main at once.
    EXPECT_EQ(mainWindow(), second);
    EXPECT_TRUE(allEnabled(items, true));
    // The palette's recorder keeps the states it was told in order, so the last entry is the
    // current one.
    EXPECT_EQ(palettes.view.enabled.back(), true);

    second->close();
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_TRUE(allEnabled(items, false));
    EXPECT_FALSE(controller->bodyListItems().first()->isEnabled());
    EXPECT_EQ(palettes.view.enabled.back(), false);
    // Navigation without a main window does nothing.
    for (QAction* item : items)
        viewKeyCommand(menus(), controller->session(), controller->viewWindows().mainViewport(),
                       item);
}

TEST_F(AppTest, NewViewWindowsOpenInsideTheMainWindow) {
    controller->mainWindow()->resize(900, 700);
    ASSERT_TRUE(waitFor([&] { return controller->mainWindow()->size() == QSize(900, 700); }));
    // A resize only posts layout requests. Delivering them for all receivers here gives the MDI
    // area its new size before the rectangle is read; otherwise the checks below could use the old
    // area.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect area = controller->mainWindow()->mdiArea()->viewport()->rect();
    // Makes sure that two windows do not fit side by side, so that the new ones cannot all be
    // placed in a single row. The viewport's rectangle and the subwindows' geometry share one
    // coordinate system. The first view is already open, hence the loop's first window is number
    // 2.
    ASSERT_LT(area.width(), 2 * mainWindow()->width());
    for (int i = 0; i < 3; ++i) {
        controller->newView();
        EXPECT_TRUE(area.contains(mainWindow()->geometry())) << "window " << i + 2;
    }
}

// A view window nobody can see draws nothing while the simulation runs; back, it draws again.
TEST_F(AppTest, AViewWindowOutOfSightDrawsNothingWhileRunning) {
    leaveDesignMode();
    // A moving body makes the world change with each step, so a view that does not redraw cannot
    // be explained by having nothing new to show.
    addBody("Moving").velocity.x = 1;
    GravitasGLWindowController* window = mainWindow();
    GravitasGL* view = window->AGLview();
    controller->newView();
    GravitasGLWindowController* other = mainWindow();
    QWidget* top = controller->mainWindow();
    const struct {
        const char* name;
        // Each case must undo itself, because the next one starts from a visible view and the
        // simulation runs on through all of them.
        std::function<void()> leave, comeBack;
    } cases[] = {
        {"minimised in the main window", [&] { window->showMinimized(); },
         [&] { window->showNormal(); }},
        {"covered by another view window", [&] { other->showMaximized(); },
         [&] { other->showNormal(); }},
        {"in the minimised main window", [&] { top->showMinimized(); }, [&] { top->showNormal(); }},
    };
    controller->session().run();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        ASSERT_TRUE(waitFor([&] { return !view->onScreen(); }));
        // Lets paint events that were already queued run before the frame count is taken as the
        // baseline; a late one would look like a forbidden frame.
        QApplication::processEvents();
        const std::uint64_t frames = view->frameCount();
        // Ticks of the redraw timer while the world moves on.
        int ticks = 0;
        const std::uint64_t changes = controller->session().changeCount();
        // Only ticks after the world has changed count, so each of the five had a reason to draw.
        // The lambda refers to locals of this pass, so it must be disconnected before they go.
        // That is why the wait below is an EXPECT: an ASSERT would return first and leave the
        // connection in place.
        const auto counting = QObject::connect(view->redrawTimer(), &QTimer::timeout, [&] {
            if (controller->session().changeCount() > changes)
                ++ticks;
        });
        EXPECT_TRUE(waitFor([&] { return ticks >= 5; }));
        QObject::disconnect(counting);
        EXPECT_EQ(view->frameCount(), frames);
        c.comeBack();
        EXPECT_TRUE(waitFor([&] { return view->onScreen() && view->frameCount() > frames; }));
    }
    controller->session().stop();
}

TEST_F(AppTest, TheMainViewStaysWhileAPaletteHasTheFocus) {
    GravitasGLWindowController* window = mainWindow();
    controller->newView();
    GravitasGLWindowController* second = mainWindow();
    // Makes the older window main again, so that the later checks cannot pass merely because the
    // newest view is taken as main.
    controller->mainWindow()->mdiArea()->setActiveSubWindow(window);
    EXPECT_EQ(mainWindow(), window);
    // A palette of its own window: a docked one shares the main window's.
    QDockWidget* palette = controller->paletteWindows().dock(PaletteWindows::Palette::Simulation);
    palette->setFloating(true);
    // The palette must be on screen before it is activated, and activation itself is asynchronous,
    // hence the second wait. Without both, the main view might be checked while the main window
    // still had the focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette, kGenerousTimeoutMs));
    palette->activateWindow();
    ASSERT_TRUE(waitFor([palette] { return QApplication::activeWindow() == palette; }));
    EXPECT_EQ(mainWindow(), window);
    EXPECT_NE(mainWindow(), second);
}

// A floating palette that names a window other than the main window's live native window as the
// one it belongs to is not kept in front of the main window by the window manager.
TEST_F(AppTest, FloatingPalettesBelongToTheMainWindow) {
    menus().menuGraphsPalette->trigger();
    QDockWidget* sim = controller->paletteWindows().dock(PaletteWindows::Palette::Simulation);
    sim->setFloating(true);
    // Read after both palettes have been opened or floated: if the native window were replaced on
    // the way, a palette still tied to the old one would fail the comparison below.
    const QWindow* main = controller->mainWindow()->windowHandle();
    ASSERT_NE(main, nullptr);
    // The elements of a braced list in a range-based for must have one type, so the second is cast
    // to the type of the first. The Graphs palette is not floated here; the check in the loop
    // requires that it opens that way.
    for (QDockWidget* dock : {sim, static_cast<QDockWidget*>(controller->paletteWindows().dock(
                                       PaletteWindows::Palette::Graphs))}) {
        const std::string name = dock->objectName().toStdString();
        ASSERT_TRUE(waitFor([dock] { return dock->isVisible(); })) << name;
        ASSERT_TRUE(dock->isFloating()) << name;
        ASSERT_NE(dock->windowHandle(), nullptr) << name;
        EXPECT_EQ(dock->windowHandle()->transientParent(), main) << name;
    }
}

TEST_F(AppTest, PaletteCommandsToggleAndCloseBoxesHide) {
    // The recorded state, the check mark and the dock itself must agree, before and after each
    // change. The counters also show that a palette is notified once per change: opening counts as
    // visible 1, hiding as invisible 1, showing again as visible 2.
    ASSERT_TRUE(controller->paletteWindows().visible(PaletteWindows::Palette::Simulation));
    ASSERT_TRUE(menus().menuSimPalette->isChecked());
    ASSERT_TRUE(
        controller->paletteWindows().dock(PaletteWindows::Palette::Simulation)->isVisible());
    EXPECT_EQ(palettes.sim.visible, 1);

    menus().menuSimPalette->trigger();
    EXPECT_FALSE(controller->paletteWindows().visible(PaletteWindows::Palette::Simulation));
    EXPECT_FALSE(menus().menuSimPalette->isChecked());
    EXPECT_FALSE(
        controller->paletteWindows().dock(PaletteWindows::Palette::Simulation)->isVisible());
    EXPECT_EQ(palettes.sim.invisible, 1);
    menus().menuSimPalette->trigger();
    EXPECT_TRUE(
        controller->paletteWindows().dock(PaletteWindows::Palette::Simulation)->isVisible());
    EXPECT_EQ(palettes.sim.visible, 2);

    // The close box: recorded as hidden, and the next command shows the palette again.
    controller->paletteWindows().dock(PaletteWindows::Palette::View)->close();
    EXPECT_FALSE(controller->paletteWindows().visible(PaletteWindows::Palette::View));
    EXPECT_FALSE(menus().menuViewPalette->isChecked());
    EXPECT_EQ(palettes.view.invisible, 1);
    menus().menuViewPalette->trigger();
    EXPECT_TRUE(controller->paletteWindows().visible(PaletteWindows::Palette::View));
    EXPECT_TRUE(controller->paletteWindows().dock(PaletteWindows::Palette::View)->isVisible());

    // The text palette starts hidden, is never told, and follows its command too.
    EXPECT_FALSE(controller->paletteWindows().visible(PaletteWindows::Palette::Text));
    menus().menuSimOutput->trigger();
    EXPECT_TRUE(controller->paletteWindows().dock(PaletteWindows::Palette::Text)->isVisible());
    EXPECT_TRUE(menus().menuSimOutput->isChecked());
    controller->paletteWindows().dock(PaletteWindows::Palette::Text)->close();
    EXPECT_FALSE(menus().menuSimOutput->isChecked());
}

// Docked as tabs of one group right of the view windows, the simulation's in front; the Text
// Output and the Undo History join the group, the Graphs float.
TEST_F(AppTest, PalettesStartDockedRightOfTheViews) {
    using Palette = PaletteWindows::Palette;
    const PaletteWindows& windows = controller->paletteWindows();
    const char* names[] = {"SimPalette", "ViewPalette", "BodyPalette", "TextPalette"};
    const Palette docked[] = {Palette::Simulation, Palette::View, Palette::Body, Palette::Text};
    // The Text palette starts hidden, so it has to be shown before its place among the tabs can be
    // checked. Showing it also brings it to the front of the group.
    menus().menuSimOutput->trigger();
    MainWindow* main = controller->mainWindow();
    for (int i = 0; i < 4; ++i) {
        QDockWidget* dock = windows.dock(docked[i]);
        EXPECT_EQ(dock->objectName(), names[i]);
        EXPECT_FALSE(dock->isFloating()) << names[i];
        EXPECT_EQ(main->dockWidgetArea(dock), Qt::RightDockWidgetArea) << names[i];
    }
    // Qt returns the other docks of the group without the one asked about. Four is therefore the
    // simulation, body and text palettes plus the Undo History, a group of five.
    EXPECT_EQ(main->tabifiedDockWidgets(windows.dock(Palette::View)).size(), 4);
    // The Text Output in front now.
    EXPECT_GT(windows.dock(Palette::Text)->x(), main->mdiArea()->geometry().right());
    EXPECT_TRUE(windows.dock(Palette::Graphs)->isFloating());
}

// Help has a Close button, and Esc closes it too.
TEST_F(AppTest, HelpClosesByItsButtonAndByEsc) {
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "Close");
        menus().menuHelpKeys->trigger();
        // Becomes null if the window deletes itself on closing, so the wait at the end can accept
        // either a deleted or a hidden window without touching a dangling pointer.
        QPointer<HelpWindow> help = controller->helpWindow();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(help, kGenerousTimeoutMs));
        if (byEsc) {
            // The key goes to the text browser rather than the window, so Esc must work even
            // though a child widget receives it first.
            QTest::keyClick(help->browser(), Qt::Key_Escape);
        } else {
            auto* buttons = help->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Close)->click();
        }
        ASSERT_TRUE(waitFor([&] { return !help || !help->isVisible(); }));
    }
}

TEST(ViewPlaces, NewWindowsTileBesideTheOpenOnesWhileTheyFit) {
    // Two windows fit across (800 of 1000, a third would need 1200) and two down (600 of 700).
    // With the first row taken, a third window therefore goes to (0, 300); with only the left
    // column taken, the free spot at (400, 0) comes first. An empty optional means that no free
    // place exists.
    const QSize area(1000, 700), size(400, 300);
    const struct {
        const char* name;
        QList<QRect> open;
        std::optional<QPoint> place;
    } cases[] = {{"none open", {}, QPoint(0, 0)},
                 {"beside the first", {{0, 0, 400, 300}}, QPoint(400, 0)},
                 {"the next row", {{0, 0, 400, 300}, {400, 0, 400, 300}}, QPoint(0, 300)},
                 {"a gap that fits", {{0, 0, 400, 300}, {0, 300, 400, 300}}, QPoint(400, 0)},
                 {"left of one moved away", {{600, 0, 400, 300}}, QPoint(0, 0)},
                 {"no room", {{0, 0, 1000, 700}}, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ViewWindows::freePlace(size, c.open, area), c.place);
    }
}

TEST_F(AppTest, WindowTitlesShowAsTypedWithASquareMinimumSize) {
    GravitasGLWindowController* window = mainWindow();
    EXPECT_EQ(window->windowTitle(), "View 0");
    const QString longName = QString(120, 'W');
    ViewWindows::setTitleAndMinSize(window, longName);
    EXPECT_EQ(window->minimumWidth(), window->minimumHeight());
    // The minimum must be wider than the title's text alone, which leaves room for the rest of the
    // title bar; the long run of wide letters makes the text decide the size.
    EXPECT_GT(window->minimumWidth(), QFontMetrics(window->font()).horizontalAdvance(longName));

    // "[*]" is Qt's modified marker: the title keeps it doubled, which Qt shows as typed.
    ViewWindows::setTitleAndMinSize(window, "Top [*] & more");
    QWidget shown;
    shown.setWindowTitle(window->windowTitle());
    // Qt resolves the marker when it passes the title to the native window, and that window exists
    // only once the widget is shown, so the title is read from the window handle after show().
    shown.show();
    EXPECT_EQ(shown.windowHandle()->title(), "Top [*] & more");
}

TEST_F(AppTest, NewViewsOpenWithTheirOwnViewNumbers) {
    controller->newView();
    controller->newView();
    QStringList titles;
    for (GravitasGLWindowController* window : controller->viewWindows().all())
        titles << window->windowTitle();
    EXPECT_EQ(titles, (QStringList{"View 0", "View 1", "View 2"}));
    // The list keeps the order of opening, so the newest view is both last and main.
    EXPECT_EQ(mainWindow(), controller->viewWindows().all().last());
    EXPECT_EQ(mainWindow()->AGLview()->size(), GravitasGLWindowController::kDefaultContentSize);
    controller->viewWindows().closeAll();
    EXPECT_TRUE(controller->viewWindows().all().isEmpty());
}
