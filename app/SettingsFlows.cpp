// The settings the controller keeps: the window layout and the preferences.
#include "Controller.h"

#include "MainWindow.h"
#include "PaletteDock.h"
#include "WorkerPool.h"

#include <QGuiApplication>
#include <QScreen>

#include <iterator>

void Controller::applyPreferences() {
    const int threads = settings_.preferences().threadCount;
    w_->setThreadCount(threads > 0 ? threads : defaultThreadCount());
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
    QStringList shown;
    for (std::size_t i = 0; i < std::size(docks_); ++i)
        if (paletteVisible_[i])
            shown << docks_[i]->objectName();
    settings_.setWindowLayout(mainWindow_->saveGeometry(), mainWindow_->saveState(), shown);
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
    const QStringList shown = settings_.shownPalettes();
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (std::size_t i = 0; i < std::size(docks_); ++i) {
        PaletteDock* dock = docks_[i];
        // Shown below through the palette's own command, which tells the palette too.
        dock->hide();
        // A floating palette kept on a screen that is gone comes back at the primary screen's
        // top right.
        if (dock->isFloating() && primary &&
            !QGuiApplication::screenAt(dock->geometry().center())) {
            const QRect area = primary->availableGeometry();
            dock->move(area.right() - dock->frameGeometry().width(), area.top());
        }
        if (shown.contains(dock->objectName()))
            togglePalette(static_cast<Palette>(i), true);
    }
    return true;
}
