// Simulation > Generate…: a scene made by a generator, opened as a new untitled document.
#include "Controller.h"

#include "Generate.h"
#include "MainWindow.h"
#include "View.h"

#include <QProgressDialog>

using namespace gravitas;

namespace {
// The progress dialogue shows only when generating takes longer than this.
constexpr int kProgressAfterMs = 1000;
} // namespace

void Controller::generateFromMenu() {
    if (!confirmDiscard())
        return;
    const std::optional<GeneratorSettings> settings = dialogs_.generateDialog(generated_);
    if (!settings)
        return;
    generated_ = *settings;

    World world;
    GenerateOutcome made;
    {
        QProgressDialog progress(tr("Generating %1 bodies…").arg(settings->bodies), tr("Cancel"), 0,
                                 settings->bodies, mainWindow_.get());
        progress.setWindowTitle(tr("Generate"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(kProgressAfterMs);
        made = generateWorld(*settings, world, [&progress](int done, int) {
            progress.setValue(done);
            return !progress.wasCanceled();
        });
    }
    if (made.cancelled)
        return;
    if (!made.ok()) {
        alert(tr("Generate"),
              tr("The bodies could not be generated.") + '\n' + QString::fromStdString(made.error));
        return;
    }
    // Through the dictionary a document file is read into, so that the new document is opened
    // as any other: design mode, an empty undo history, its view window.
    View view(1);
    setUpGeneratedView(*settings, world, view);
    DocumentFileRead read;
    saveDocument(world, {&view}, DocumentSections{}, read.dictionary);
    read.views = 1;
    loadDocumentAndEdit(read, DocumentSections{});
    documentIsUntitled();
}
