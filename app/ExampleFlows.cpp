// Opening the examples and showing the help pages.
#include "Controller.h"

#include "DocumentFormat.h"
#include "MainWindow.h"

using namespace gravitas;

// The example loads with all sections but untitled, so Save asks for a new file and the example
// stays out of the recent list.
void Controller::openExample(const QString& path) {
    if (confirmDiscard())
        openPath(path, DocumentSections{}, true);
}

void Controller::showHelp(HelpPage page) {
    if (!help_) {
        help_ = new HelpWindow(mainWindow_.get());
        connect(help_, &HelpWindow::exampleChosen, this,
                [this](const QString& path) { openExample(path); });
    }
    // The examples are listed afresh on each call.
    help_->showPage(page, listExamples());
    help_->show();
    help_->raise();
    help_->activateWindow();
}
