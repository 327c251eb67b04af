// The controller's menus.
#include "Controller.h"

#include "Examples.h"
#include "MainWindow.h"
#include "PaletteWindows.h"
#include "ViewMenuCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>

using namespace gravitas;

namespace {
// The context of the menus' texts in the translations.
struct Menus {
    // Gives the struct a static tr() without making it a QObject. The macro's argument is the
    // context under which translations are stored; with another name there, the existing ones
    // would not be found.
    Q_DECLARE_TR_FUNCTIONS(Menus)
};

// Adds an item that runs the command when triggered. The item is also the context of the
// connection, so the command goes when the item does. The command may take no argument: Qt then
// drops the checked flag that triggered carries.
QAction* addItem(QMenu* menu, const QString& title, auto command) {
    QAction* item = menu->addAction(title);
    QObject::connect(item, &QAction::triggered, item, command);
    return item;
}

// The platform's keys for a standard command, ours among them: a plain window manager gives Save
// As no key, and some platforms give Quit none, yet the README and Help name them.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QKeySequence& ours) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // The first key of the list is the one the menu shows, so the platform's own comes before
    // ours. Where the platform gives Save As no key, the list is empty and becomes Ctrl+Shift+S
    // alone; where it already has ours, nothing is added and the key does not appear twice.
    if (!keys.contains(ours))
        keys.append(ours);
    return keys;
}

// A file command with a standard key. The key works from every window of the program, the splash
// window that start-up puts in front included; a modal dialogue still blocks it.
QAction* addFileItem(QMenu* menu, const QString& title, QKeySequence::StandardKey key,
                     const QKeySequence& ours, auto command) {
    QAction* item = addItem(menu, title, command);
    item->setShortcuts(standardKeys(key, ours));
    item->setShortcutContext(Qt::ApplicationShortcut);
    return item;
}

// Qt flips the check mark before the command runs, so inside the command the item already has its
// new state.
QAction* addCheckItem(QMenu* menu, const QString& title, auto command) {
    QAction* item = addItem(menu, title, command);
    item->setCheckable(true);
    return item;
}

// The view commands act on the main view window wherever the focus is, floating palettes
// included, so their shortcuts are application-wide.
void setViewKeys(QAction* item, QList<QKeySequence> keys) {
    // Replaces any keys the item had. Keys that work application-wide must be unique: if two
    // enabled items share one, Qt calls it ambiguous and triggers neither.
    item->setShortcuts(keys);
    item->setShortcutContext(Qt::ApplicationShortcut);
}
} // namespace

// Builds the menu bar from left to right, then the toolbar, and keeps in menus_ the items that
// other code needs. The order of the calls is the order on screen. The main window and the session
// must exist already. This is meant to run once: a second call would add every menu again and
// leave menus_ pointing at the new items only.
void Controller::buildMenus() {
    QMenuBar& bar = *mainWindow_->menuBar();
    // The commands hold the controller by reference and ask it for the session, the palettes or
    // the main view when they run, not now. They therefore follow a change of main view, but the
    // controller must outlive the items.
    Controller& c = *this;
    MenuItems& m = menus_;

    QMenu* file = bar.addMenu(Menus::tr("&File"));
    m.menuNew = addFileItem(file, Menus::tr("&New"), QKeySequence::New, Qt::CTRL | Qt::Key_N,
                            [&c] { c.menuNew(); });
    m.menuOpen = addFileItem(file, Menus::tr("&Open…"), QKeySequence::Open, Qt::CTRL | Qt::Key_O,
                             [&c] { c.openDocumentFromMenu(); });
    m.menuOpen->setStatusTip(Menus::tr("Opens a document; the undo history is cleared"));
    m.menuOpenRecent = file->addMenu(Menus::tr("Open Re&cent"));
    m.menuOpenExample = file->addMenu(Menus::tr("Open Ex&ample"));
    // A single ampersand in a menu text marks the access key, so one in a title is doubled: "Sun &
    // Moon" becomes "Sun && Moon" and shows as written. The list is read once, here, and each
    // command keeps its own copy of the path.
    for (const Example& example : listExamples())
        addItem(m.menuOpenExample, QString(example.title).replace('&', "&&"),
                [&c, path = example.path] { c.openExample(path); });
    // A disabled item says why there is nothing to choose, where an empty submenu would say
    // nothing.
    if (m.menuOpenExample->isEmpty())
        m.menuOpenExample->addAction(Menus::tr("No Examples Found"))->setEnabled(false);
    m.menuSave = addFileItem(file, Menus::tr("&Save"), QKeySequence::Save, Qt::CTRL | Qt::Key_S,
                             [&c] { c.saveDocumentFromMenu(); });
    m.menuSaveAs = addFileItem(file, Menus::tr("Sa&ve As…"), QKeySequence::SaveAs,
                               Qt::CTRL | Qt::SHIFT | Qt::Key_S, [&c] { c.saveDocumentAs(); });
    file->addSeparator();
    m.menuExportView = addItem(file, Menus::tr("&Export View…"), [&c] { c.exportView(); });
    m.menuRecordMovie =
        addItem(file, Menus::tr("Record &Movie…"), [&c] { c.recordMovieFromMenu(); });
    m.menuImportBodies =
        addItem(file, Menus::tr("&Import Bodies (CSV)…"), [&c] { c.importBodiesCSV(); });
    m.menuExportBodies =
        addItem(file, Menus::tr("E&xport Bodies (CSV)…"), [&c] { c.exportBodiesCSV(); });
    m.menuFilePrint = addFileItem(file, Menus::tr("&Print…"), QKeySequence::Print,
                                  Qt::CTRL | Qt::Key_P, [&c] { c.printScreen(); });
    file->addSeparator();
    // Quit closes the main window, so it passes through closeEvent, and a receiver of
    // closeRequested can refuse it just as it can for the window's own close button.
    m.menuQuit = addFileItem(file, Menus::tr("&Quit"), QKeySequence::Quit, Qt::CTRL | Qt::Key_Q,
                             [&c] { c.mainWindow()->close(); });
    // On macOS the role moves the item into the application menu. Without it Qt guesses from the
    // text, which may fail for a translated one.
    m.menuQuit->setMenuRole(QAction::QuitRole);

    QMenu* edit = bar.addMenu(Menus::tr("&Edit"));
    // The stack in force keeps the items' texts: "Undo Change Mass of Earth", "Redo New Body".
    QUndoGroup& history = c.session().undoGroup();
    m.menuUndo = history.createUndoAction(edit, Menus::tr("&Undo"));
    m.menuUndo->setShortcuts(standardKeys(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z));
    m.menuUndo->setShortcutContext(Qt::ApplicationShortcut);
    edit->addAction(m.menuUndo);
    m.menuRedo = history.createRedoAction(edit, Menus::tr("&Redo"));
    m.menuRedo->setShortcuts(standardKeys(QKeySequence::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    m.menuRedo->setShortcutContext(Qt::ApplicationShortcut);
    edit->addAction(m.menuRedo);
    // Undoing and redoing change the world: between two steps while it runs.
    QObject::disconnect(m.menuUndo, &QAction::triggered, &history, &QUndoGroup::undo);
    QObject::disconnect(m.menuRedo, &QAction::triggered, &history, &QUndoGroup::redo);
    // Takes the place of the connection dropped above; with both in force, one Ctrl+Z would undo
    // two steps. The group still keeps the item's text and enabled state. The stack is looked up
    // at each trigger, so it is the one in use then. The World argument stays unnamed because the
    // step is made through the undo stack.
    QObject::connect(m.menuUndo, &QAction::triggered, &c, [&c] {
        c.session().editWorld([&c](World&) { c.session().undoStack().undo(); });
    });
    QObject::connect(m.menuRedo, &QAction::triggered, &c, [&c] {
        c.session().editWorld([&c](World&) { c.session().undoStack().redo(); });
    });
    edit->addSeparator();
    m.menuUndoHistory = addCheckItem(edit, Menus::tr("Undo &History"), [&c] {
        c.paletteWindows().toggle(PaletteWindows::Palette::Undo);
    });
    edit->addSeparator();
    m.menuPreferences = addItem(edit, Menus::tr("Pre&ferences…"), [&c] { c.showPreferences(); });
    m.menuPreferences->setMenuRole(QAction::PreferencesRole);

    QMenu* sim = bar.addMenu(Menus::tr("&Simulation"));
    m.menuSimRun = addCheckItem(sim, Menus::tr("&Run"), [&c] { c.toggleSim(); });
    m.menuSimStep = addItem(sim, Menus::tr("S&tep"), [&c] { c.session().step(); });
    sim->addSeparator();
    // The Simulation palette's request for design mode leads to the same Controller::edit.
    m.menuSimEdit = addCheckItem(sim, Menus::tr("&Design Mode"), [&c] { c.edit(); });
    m.menuSimEdit->setStatusTip(
        Menus::tr("Enters or leaves design mode; back in design mode, the design's edits can be "
                  "undone again"));
    m.menuSimEditCurrent =
        addItem(sim, Menus::tr("Design from &Current State"), [&c] { c.editCurrentFromMenu(); });
    m.menuSimEditCurrent->setStatusTip(
        Menus::tr("Makes the current state the design; the undo history is cleared"));
    m.menuSimRevert = addItem(sim, Menus::tr("Re&vert to Design"), [&c] { c.revertSim(); });
    m.menuSimRevert->setStatusTip(Menus::tr(
        "Returns to the design; the edits made since design mode leave the undo history"));
    m.menuSimReset = addItem(sim, Menus::tr("R&eset"), [&c] { c.resetSimFromMenu(); });
    m.menuSimReset->setStatusTip(
        Menus::tr("Deletes every body, view window and the design; Undo brings them back"));
    m.menuSimGenerate = addItem(sim, Menus::tr("Ge&nerate…"), [&c] { c.generateFromMenu(); });
    m.menuSimGenerate->setStatusTip(
        Menus::tr("Makes a new untitled document of a cluster, a disc galaxy, a "
                  "ring, a swarm or a collision"));
    m.menuSimConvert = addItem(sim, Menus::tr("Convert to…"), [&c] { c.convertUnitsFromMenu(); });
    m.menuSimConvert->setStatusTip(
        Menus::tr("Rescales every quantity of the document into other units; Undo brings the old "
                  "numbers back"));
    sim->addSeparator();
    m.menuSimPalette = addCheckItem(sim, Menus::tr("&Simulation Palette"), [&c] {
        c.paletteWindows().toggle(PaletteWindows::Palette::Simulation);
    });
    m.menuSimOutput = addCheckItem(sim, Menus::tr("Text &Output"), [&c] {
        c.paletteWindows().toggle(PaletteWindows::Palette::Text);
    });
    m.menuGraphsPalette = addCheckItem(sim, Menus::tr("&Graphs"), [&c] {
        c.paletteWindows().toggle(PaletteWindows::Palette::Graphs);
    });

    QMenu* view = bar.addMenu(Menus::tr("&View"));
    m.menuViewNewView = addItem(view, Menus::tr("&New View"), [&c] { c.newView(); });
    view->addSeparator();
    QMenu* plane = view->addMenu(Menus::tr("Pan &Plane"));
    // The command looks its item up through c.menus() when it runs. It could not capture the
    // pointer by value, because m.menuViewXY is assigned only after addCheckItem has returned. The
    // same holds for the two planes below.
    m.menuViewXY = addCheckItem(plane, Menus::tr("&XY"), [&c] {
        choosePanPlane(c.menus(), c.session(), c.menus().menuViewXY);
    });
    m.menuViewXZ = addCheckItem(plane, Menus::tr("X&Z"), [&c] {
        choosePanPlane(c.menus(), c.session(), c.menus().menuViewXZ);
    });
    m.menuViewYZ = addCheckItem(plane, Menus::tr("&YZ"), [&c] {
        choosePanPlane(c.menus(), c.session(), c.menus().menuViewYZ);
    });
    view->addSeparator();
    // Adds an item with application-wide keys whose command is told which item was triggered, so
    // that viewKeyCommand serves them all. The lambda captures the item by value, since it
    // outlives this call, and asks for the main viewport at each trigger.
    auto addViewKey = [&c](QMenu* menu, const QString& title, QList<QKeySequence> keys) {
        QAction* item = menu->addAction(title);
        QObject::connect(item, &QAction::triggered, item, [&c, item] {
            viewKeyCommand(c.menus(), c.session(), c.mainViewport(), item);
        });
        setViewKeys(item, std::move(keys));
        return item;
    };
    // Two keys for one command: on many keyboards plus is Shift and the equals key, and Ctrl+=
    // spares the Shift.
    m.menuZin =
        addViewKey(view, Menus::tr("Zoom &In"),
                   {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    m.menuZout = addViewKey(view, Menus::tr("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    m.menuPanUp = addViewKey(view, Menus::tr("Pan &Up"), {QKeySequence(Qt::CTRL | Qt::Key_Up)});
    m.menuPanDown =
        addViewKey(view, Menus::tr("Pan &Down"), {QKeySequence(Qt::CTRL | Qt::Key_Down)});
    m.menuPanLeft =
        addViewKey(view, Menus::tr("Pan &Left"), {QKeySequence(Qt::CTRL | Qt::Key_Left)});
    m.menuPanRight =
        addViewKey(view, Menus::tr("Pan &Right"), {QKeySequence(Qt::CTRL | Qt::Key_Right)});
    m.menuFrameAll =
        addViewKey(view, Menus::tr("&Frame All Bodies"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    m.menuKeepAllFramed = addViewKey(view, Menus::tr("&Keep All Bodies Framed"),
                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)});
    // addViewKey makes plain items, so this one becomes checkable afterwards. Its key flips the
    // mark just as a click does.
    m.menuKeepAllFramed->setCheckable(true);
    view->addSeparator();
    m.menuViewTop = addViewKey(view, Menus::tr("&Top View"), {QKeySequence(Qt::CTRL | Qt::Key_1)});
    m.menuViewFront =
        addViewKey(view, Menus::tr("Front Vie&w"), {QKeySequence(Qt::CTRL | Qt::Key_2)});
    m.menuViewSide =
        addViewKey(view, Menus::tr("&Side View"), {QKeySequence(Qt::CTRL | Qt::Key_3)});
    m.menuResetCamera =
        addViewKey(view, Menus::tr("Reset &Camera"), {QKeySequence(Qt::CTRL | Qt::Key_Home)});
    // Acts on the view window instead of the viewport, so it does not go through addViewKey and
    // gets its key separately below.
    m.menuFullScreen = addCheckItem(view, Menus::tr("Full Scr&een"),
                                    [&c] { toggleFullScreen(c.viewWindows().main()); });
    setViewKeys(m.menuFullScreen, {QKeySequence(Qt::Key_F11)});
    // The check marks tell the state of the main view, and another view may have become the main
    // one since the menu was last open. They are therefore set afresh each time, before the menu
    // appears and so before its Pan Plane submenu can be opened.
    QObject::connect(view, &QMenu::aboutToShow, view,
                     [&c] { showViewChecks(c.menus(), c.session(), c.viewWindows().main()); });
    view->addSeparator();
    m.menuViewPalette = addCheckItem(view, Menus::tr("&View Palette"), [&c] {
        c.paletteWindows().toggle(PaletteWindows::Palette::View);
    });

    QMenu* body = bar.addMenu(Menus::tr("&Body"));
    m.menuBody = body;
    m.menuBodyCreateBody = addItem(body, Menus::tr("&New Body"), [&c] { c.newBody(); });
    // Esc in a view unchecks it too.
    m.menuPlaceBody = body->addAction(Menus::tr("P&lace Body"));
    m.menuPlaceBody->setCheckable(true);
    // Listens to toggled, not triggered: triggered comes only when the item is activated, while
    // toggled also comes when code changes the mark. Leaving the mode with Esc thus reaches
    // placingChanged too.
    QObject::connect(m.menuPlaceBody, &QAction::toggled, &c, [&c] { c.placingChanged(); });
    m.menuPlaceBody->setStatusTip(
        Menus::tr("Click in a view to place a body, drag to give it a velocity, hold Shift for a "
                  "circular orbit; Esc ends"));
    setViewKeys(m.menuPlaceBody, {QKeySequence(Qt::CTRL | Qt::Key_B)});
    // This item and the next three sit in the Body menu but are view commands: viewKeyCommand gets
    // the main viewport along with them.
    m.menuSelectNext = addViewKey(body, Menus::tr("Select Ne&xt Body"),
                                  {QKeySequence(Qt::CTRL | Qt::Key_BracketRight)});
    m.menuSelectPrev = addViewKey(body, Menus::tr("Select &Previous Body"),
                                  {QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)});
    m.menuFollowBody =
        addViewKey(body, Menus::tr("&Follow Selected Body"), {QKeySequence(Qt::CTRL | Qt::Key_F)});
    // Only Ctrl+Backspace is bound here. The plain Delete key, which the help page names for a
    // view, is no shortcut of this item.
    m.menuDeleteThis = addViewKey(body, Menus::tr("&Delete Selected Body"),
                                  {QKeySequence(Qt::CTRL | Qt::Key_Backspace)});
    m.menuBodyDeleteAllBodies =
        addItem(body, Menus::tr("Delete &All Bodies"), [&c] { c.deleteAllBodies(); });
    body->addSeparator();
    // The Body palette triggers this item and the two after it, so their commands can start
    // without the menu having been opened.
    m.menuCircularOrbit =
        addItem(body, Menus::tr("&Circular Orbit Around…"), [&c] { c.circularOrbitFromMenu(); });
    m.menuZeroMomentum =
        addItem(body, Menus::tr("&Zero Total Momentum"), [&c] { c.zeroTotalMomentumFromMenu(); });
    m.menuCentreToOrigin = addItem(body, Menus::tr("Move Centre of Mass to &Origin"),
                                   [&c] { c.centreOfMassToOriginFromMenu(); });
    body->addSeparator();
    m.menuBodyInfoPalette = addCheckItem(body, Menus::tr("&Body Palette"), [&c] {
        c.paletteWindows().toggle(PaletteWindows::Palette::Body);
    });
    // Marks where the list of bodies begins. Nothing stands between this separator and the item
    // after it yet, and both are kept so that bodies can be inserted between them. A new fixed
    // item belongs above the separator, or it would land among the bodies.
    m.menuBodySpacer = body->addSeparator();
    m.menuMoreBodies = addItem(body, Menus::tr("&More Bodies…"), [&c] { c.showBodyList(); });

    QMenu* help = bar.addMenu(Menus::tr("&Help"));
    m.menuHelpKeys = addItem(help, Menus::tr("&Keyboard and Mouse"),
                             [&c] { c.showHelp(HelpPage::KeyboardAndMouse); });
    m.menuHelpStart = addItem(help, Menus::tr("&Getting Started"),
                              [&c] { c.showHelp(HelpPage::GettingStarted); });
    help->addSeparator();
    m.menuHelpAbout =
        addItem(help, Menus::tr("&About Gravitas"), [&c] { c.showHelp(HelpPage::About); });
    // As with Quit, the role puts the item where macOS users look for it, whatever the language.
    m.menuHelpAbout->setMenuRole(QAction::AboutRole);

    // The toolbar takes the same QAction objects as the menus, not copies, so text, check mark and
    // enabled state agree in both places without further code. It must come after the menus, since
    // the pointers it adds are null before.
    QToolBar* tools = c.mainWindow()->addToolBar(Menus::tr("Toolbar"));
    // QMainWindow's saveState and restoreState know a toolbar by its object name, so unlike the
    // title this is not translated.
    tools->setObjectName("toolbar");
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addActions({m.menuSimRun, m.menuSimStep, m.menuSimEdit});
    tools->addSeparator();
    tools->addActions({m.menuPlaceBody, m.menuFrameAll});
    tools->addSeparator();
    // While a movie is being recorded the item's text changes, and the button's changes with it.
    tools->addAction(m.menuRecordMovie);
}
