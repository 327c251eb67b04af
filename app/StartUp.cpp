// The controller's start-up steps.
#include "Controller.h"

#include "GLCheck.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "PaletteWindows.h"
#include "SplashWindow.h"
#include "ViewMenuCommands.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

using Palette = PaletteWindows::Palette;

QWidget* Controller::splashWindow() const {
    return splash_;
}

bool Controller::applicationDidFinishLaunching(const std::optional<QString>& document) {
    if (!checkOpenGLVersion(dialogs_, probeOpenGLVersion()))
        return false;

    // The main window fills the usable area, the palettes docked beside its view windows, unless
    // it was kept. Maximised under a window manager, which then leaves room for the frame.
    if (!restoreMainWindowGeometry())
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            mainWindow_->setGeometry(screen->availableGeometry());
            mainWindow_->setWindowState(Qt::WindowMaximized);
        }
    mainWindow_->show();

    // The first view window goes in before the palettes are shown. Qt replaces a top-level's
    // native window when the first OpenGL view enters it; palettes shown before would still name
    // the old one as the window they belong to, and the window manager would then let the main
    // window cover them.
    // A document named at start opens in place of the new simulation, and before the splash: its
    // window runs the event loop as it shows, which puts on the screen what the views hold then.
    choosePanPlane(menus_, session_, menus_.menuViewXY);
    if (!document || !openFile(*document)) {
        newProgram();
        documentIsUntitled();
    }

    // The first start shows three palettes, the simulation's in front; later ones, as they were.
    if (!restorePalettes()) {
        paletteWindows_->toggle(Palette::View);
        paletteWindows_->toggle(Palette::Body);
        paletteWindows_->toggle(Palette::Simulation);
    }
    if (settings_.preferences().showSplash)
        presentSplash();
    return true;
}

void Controller::presentSplash() {
    auto* splash = new SplashWindow(mainWindow_.get(), listExamples());
    splash_ = splash;
    connect(splash, &SplashWindow::exampleChosen, this,
            [this](const QString& path) { openExample(path); });
    connect(splash, &SplashWindow::showAtStartChanged, this, [this](bool show) {
        Preferences preferences = settings_.preferences();
        preferences.showSplash = show;
        settings_.setPreferences(preferences);
        settings_.sync();
    });
    // Beside the view window, within the area the view windows have.
    splash->present(viewWindows_.main(), mdiArea());
}
