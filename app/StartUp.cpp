// The controller's start-up steps.
#include "Controller.h"

#include "GLCheck.h"
#include "MainWindow.h"
#include "PaletteWindows.h"
#include "SplashWindow.h"
#include "ViewMenuCommands.h"

#include <QGuiApplication>
#include <QScreen>

using Palette = PaletteWindows::Palette;

namespace {
// Space left free around the main window, in logical pixels.
constexpr int kMainWindowMargin = 20;
} // namespace

QWidget* Controller::splashWindow() const {
    return splash_;
}

bool Controller::applicationDidFinishLaunching() {
    if (!checkOpenGLVersion(dialogs_, probeOpenGLVersion()))
        return false;

    auto* splash = new SplashWindow(mainWindow_.get(), listExamples());
    splash_ = splash;
    connect(splash, &SplashWindow::exampleChosen, this,
            [this](const QString& path) { openExample(path); });

    // The main window fills the usable area left of the palettes, unless it was kept.
    const int palettesLeft = paletteWindows_->place();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!restoreMainWindowGeometry() && screen) {
        const QRect area = screen->availableGeometry();
        const int width = palettesLeft - area.x() - 2 * kMainWindowMargin;
        mainWindow_->resize(std::max(640, width), std::max(480, area.height() - 80));
        mainWindow_->move(area.topLeft() + QPoint(kMainWindowMargin, kMainWindowMargin));
    }
    mainWindow_->show();

    // The first view window goes in before the palettes are shown. Qt replaces a top-level's
    // native window when the first OpenGL view enters it; palettes shown before would still name
    // the old one as the window they belong to, and the window manager would then let the main
    // window cover them.
    choosePanPlane(menus_, session_, menus_.menuViewXY);
    newProgram();
    documentIsUntitled();

    // The first start shows three palettes in their default places; later ones, as they were.
    if (!restorePalettes()) {
        paletteWindows_->toggle(Palette::View);
        paletteWindows_->toggle(Palette::Body);
        paletteWindows_->toggle(Palette::Simulation);
    }
    splash->present();
    return true;
}
