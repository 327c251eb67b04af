#include "Menus.h"

#include "Controller.h"
#include "Examples.h"
#include "MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
QAction* addItem(QMenu* menu, const QString& title, auto command) {
    QAction* item = menu->addAction(title);
    QObject::connect(item, &QAction::triggered, item, command);
    return item;
}

// A file command with a standard key. The key works from every window of the program, the splash
// window that start-up puts in front included; a modal dialogue still blocks it.
QAction* addFileItem(QMenu* menu, const QString& title, QKeySequence::StandardKey key,
                     auto command) {
    QAction* item = addItem(menu, title, command);
    item->setShortcut(key);
    item->setShortcutContext(Qt::ApplicationShortcut);
    return item;
}

QAction* addCheckItem(QMenu* menu, const QString& title, auto command) {
    QAction* item = addItem(menu, title, command);
    item->setCheckable(true);
    return item;
}

// The view commands act on the main view window wherever the focus is, floating palettes
// included, so their shortcuts are application-wide.
void setViewKeys(QAction* item, QList<QKeySequence> keys) {
    item->setShortcuts(keys);
    item->setShortcutContext(Qt::ApplicationShortcut);
}
} // namespace

MenuItems buildMenus(QMenuBar& bar, Controller& c) {
    MenuItems m;

    QMenu* file = bar.addMenu("&File");
    m.menuNew = addFileItem(file, "&New", QKeySequence::New, [&c] { c.menuNew(); });
    m.menuOpen =
        addFileItem(file, "&Open…", QKeySequence::Open, [&c] { c.openDocumentFromMenu(); });
    m.menuOpenExample = file->addMenu("Open &Example");
    for (const Example& example : listExamples())
        addItem(m.menuOpenExample, QString(example.title).replace('&', "&&"),
                [&c, path = example.path] { c.openExample(path); });
    if (m.menuOpenExample->isEmpty())
        m.menuOpenExample->addAction("No Examples Found")->setEnabled(false);
    m.menuSave =
        addFileItem(file, "&Save…", QKeySequence::Save, [&c] { c.saveDocumentFromMenu(); });
    file->addSeparator();
    m.menuExportView = addItem(file, "&Export View…", [&c] { c.exportView(); });
    m.menuRecordMovie = addItem(file, "&Record Movie…", [&c] { c.recordMovieFromMenu(); });
    m.menuImportBodies = addItem(file, "&Import Bodies (CSV)…", [&c] { c.importBodiesCSV(); });
    m.menuExportBodies = addItem(file, "E&xport Bodies (CSV)…", [&c] { c.exportBodiesCSV(); });
    m.menuFilePrint = addFileItem(file, "&Print…", QKeySequence::Print, [&c] { c.printScreen(); });
    file->addSeparator();
    m.menuQuit = addFileItem(file, "&Quit", QKeySequence::Quit, [&c] { c.mainWindow()->close(); });
    m.menuQuit->setMenuRole(QAction::QuitRole);

    QMenu* sim = bar.addMenu("&Simulation");
    m.menuSimRun = addCheckItem(sim, "&Run", [&c] { c.toggleSim(); });
    m.menuSimStep = addItem(sim, "S&tep", [&c] { c.stepSim(); });
    sim->addSeparator();
    m.menuSimEdit = addCheckItem(sim, "&Design Mode", [&c] { c.edit(); });
    m.menuSimEditCurrent = addItem(sim, "Design from &Current State", [&c] { c.editCurrent(); });
    m.menuSimRevert = addItem(sim, "Re&vert to Design", [&c] { c.revertSim(); });
    m.menuSimReset = addItem(sim, "R&eset", [&c] { c.resetSimFromMenu(); });
    sim->addSeparator();
    m.menuSimPalette =
        addCheckItem(sim, "&Simulation Palette", [&c] { c.showSimulationPaletteFromMenu(); });
    m.menuSimOutput = addCheckItem(sim, "Text &Output", [&c] { c.showOutputPaletteFromMenu(); });

    QMenu* view = bar.addMenu("&View");
    m.menuViewNewView = addItem(view, "&New View", [&c] { c.newView(); });
    view->addSeparator();
    QMenu* plane = view->addMenu("Pan &Plane");
    m.menuViewXY = addCheckItem(plane, "&XY", [&c] { c.setPanType(c.menus().menuViewXY); });
    m.menuViewXZ = addCheckItem(plane, "X&Z", [&c] { c.setPanType(c.menus().menuViewXZ); });
    m.menuViewYZ = addCheckItem(plane, "&YZ", [&c] { c.setPanType(c.menus().menuViewYZ); });
    view->addSeparator();
    auto addViewKey = [&c](QMenu* menu, const QString& title, QList<QKeySequence> keys) {
        QAction* item = menu->addAction(title);
        QObject::connect(item, &QAction::triggered, item,
                         [&c, item] { c.handleViewKeyCommands(item); });
        setViewKeys(item, std::move(keys));
        return item;
    };
    m.menuZin =
        addViewKey(view, "Zoom &In",
                   {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    m.menuZout = addViewKey(view, "Zoom &Out", {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    m.menuPanUp = addViewKey(view, "Pan &Up", {QKeySequence(Qt::CTRL | Qt::Key_Up)});
    m.menuPanDown = addViewKey(view, "Pan &Down", {QKeySequence(Qt::CTRL | Qt::Key_Down)});
    m.menuPanLeft = addViewKey(view, "Pan &Left", {QKeySequence(Qt::CTRL | Qt::Key_Left)});
    m.menuPanRight = addViewKey(view, "Pan &Right", {QKeySequence(Qt::CTRL | Qt::Key_Right)});
    m.menuFrameAll = addViewKey(view, "&Frame All Bodies", {QKeySequence(Qt::CTRL | Qt::Key_0)});
    view->addSeparator();
    m.menuViewPalette = addCheckItem(view, "&View Palette", [&c] { c.showViewPaletteFromMenu(); });

    QMenu* body = bar.addMenu("&Body");
    m.menuBody = body;
    m.menuBodyCreateBody = addItem(body, "&New Body", [&c] { c.newBody(); });
    m.menuSelectNext =
        addViewKey(body, "Select &Next Body", {QKeySequence(Qt::CTRL | Qt::Key_BracketRight)});
    m.menuSelectPrev =
        addViewKey(body, "Select &Previous Body", {QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)});
    m.menuDeleteThis =
        addViewKey(body, "&Delete Selected Body", {QKeySequence(Qt::CTRL | Qt::Key_Backspace)});
    m.menuBodyDeleteAllBodies = addItem(body, "Delete &All Bodies", [&c] { c.deleteAllBodies(); });
    body->addSeparator();
    m.menuCircularOrbit =
        addItem(body, "&Circular Orbit Around…", [&c] { c.circularOrbitFromMenu(); });
    m.menuZeroMomentum =
        addItem(body, "&Zero Total Momentum", [&c] { c.zeroTotalMomentumFromMenu(); });
    m.menuCentreToOrigin =
        addItem(body, "&Move Centre of Mass to Origin", [&c] { c.centreOfMassToOriginFromMenu(); });
    body->addSeparator();
    m.menuBodyInfoPalette =
        addCheckItem(body, "&Body Palette", [&c] { c.showBodyPaletteFromMenu(); });
    m.menuBodySpacer = body->addSeparator();
    m.menuMoreBodies = addItem(body, "&More Bodies…", [&c] { c.showBodyList(); });

    QMenu* help = bar.addMenu("&Help");
    m.menuHelpKeys =
        addItem(help, "&Keyboard and Mouse", [&c] { c.showHelp(HelpPage::KeyboardAndMouse); });
    m.menuHelpStart =
        addItem(help, "&Getting Started", [&c] { c.showHelp(HelpPage::GettingStarted); });
    help->addSeparator();
    m.menuHelpAbout = addItem(help, "&About Gravitas", [&c] { c.showHelp(HelpPage::About); });
    m.menuHelpAbout->setMenuRole(QAction::AboutRole);
    return m;
}
