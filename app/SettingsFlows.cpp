// The settings the controller keeps: the window layout and the preferences, and the threads
// they ask for.
#include "Controller.h"

#include "World.h"

#include "LogLine.h"
#include "MainWindow.h"
#include "PaletteWindows.h"
#include "WorkerPool.h"

using namespace gravitas;

void Controller::applyPreferences() {
    const int threads = settings_.preferences().threadCount;
    session_.world().setThreadCount(threads > 0 ? threads : defaultThreadCount());
}

void Controller::logThreadShortfall(int started, int asked) {
    if (threadShortfallLogged_ || !palettes_.text)
        return;
    threadShortfallLogged_ = true;
    palettes_.text->writeLines("# " + threadShortfallText(started, asked) + '\n');
}

void Controller::showPreferences() {
    const std::optional<Preferences> chosen = dialogs_.preferencesDialog(settings_.preferences());
    if (!chosen)
        return;
    settings_.setPreferences(*chosen);
    settings_.sync();
    applyPreferences();
}

void Controller::saveWindowLayout() {
    settings_.setWindowLayout(mainWindow_->saveGeometry(), mainWindow_->saveState(),
                              paletteWindows_->shownNames());
    settings_.sync();
}

bool Controller::restoreMainWindowGeometry() {
    // Qt brings a window kept on a screen that is gone back onto one that exists.
    return settings_.hasWindowLayout() &&
           mainWindow_->restoreGeometry(settings_.mainWindowGeometry());
}

bool Controller::restorePalettes() {
    if (!settings_.hasWindowLayout() || !mainWindow_->restoreState(settings_.mainWindowState()))
        return false;
    paletteWindows_->restoreShown(settings_.shownPalettes());
    return true;
}
