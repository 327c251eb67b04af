/*
 * Runs each of the program's dialogs modally as a local object and turns its outcome into a plain
 * value, with an empty optional or false when the user cancels. The document panels and the save
 * panel start in the folder the settings hold for their kind of file, and write the new folder
 * back once a choice is accepted. The parent window and the settings are borrowed pointers set
 * from outside; without settings, nothing is looked up or remembered.
 */
#include "QtDialogs.h"

#include "DocumentPanel.h"
#include "GenerateDialog.h"
#include "MovieDialog.h"
#include "PreferencesDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// Translated at each call rather than kept in a constant, because the translators are installed
// only at run time.
QString allFilesFilter() {
    return QCoreApplication::translate("QtDialogs", "All files (*)");
}
} // namespace

// Returns the index of the chosen button in the given list. The first button answers Enter and the
// last one answers Escape, so callers put the main action first and the harmless one last. With an
// empty list Qt shows its own OK button and the result is -1.
int QtDialogs::alert(const QString& title, const QString& message, const QStringList& buttons) {
    QMessageBox box(buttons.size() > 1 ? QMessageBox::Question : QMessageBox::Warning, title,
                    message, QMessageBox::NoButton, parent_);
    QList<QAbstractButton*> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // Three buttons "Save", "Don't Save" and "Cancel" get the accept, destructive and reject
        // roles in turn. A single button matches the first test and is the accept button, although
        // it is also the last.
        const auto role = i == 0                    ? QMessageBox::AcceptRole
                          : i == buttons.size() - 1 ? QMessageBox::RejectRole
                                                    : QMessageBox::DestructiveRole;
        added.append(box.addButton(buttons[i], role));
    }
    if (!added.isEmpty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(added.first()));
        box.setEscapeButton(added.last());
    }
    box.exec();
    // The buttons were added in the list's order, so a position in one is a position in the other.
    // The clicked button is looked up because the value exec() returns is not meaningful for
    // custom buttons. If none of them was clicked, the last one counts as the answer.
    const qsizetype chosen = added.indexOf(box.clickedButton());
    return int(chosen < 0 ? added.size() - 1 : chosen);
}

QString QtDialogs::startFolder(FileKind kind) const {
    return settings_ ? settings_->lastFolder(kind) : QString();
}

void QtDialogs::remember(FileKind kind, const QString& chosen) {
    if (settings_)
        settings_->rememberFolder(kind, chosen);
}

std::optional<OpenPanelAnswer> QtDialogs::openDocumentPanel() {
    DocumentPanel panel(DocumentPanel::Mode::Open, parent_);
    panel.setDirectory(startFolder(FileKind::Document));
    // Accepting without a path counts as cancelling, so a returned answer has a path in it.
    if (panel.exec() != QDialog::Accepted || panel.selectedPath().isEmpty())
        return std::nullopt;
    remember(FileKind::Document, panel.selectedPath());
    OpenPanelAnswer answer;
    answer.path = panel.selectedPath();
    answer.sections = panel.sections();
    return answer;
}

std::optional<SavePanelAnswer> QtDialogs::saveDocumentPanel() {
    DocumentPanel panel(DocumentPanel::Mode::Save, parent_);
    panel.setDirectory(startFolder(FileKind::Document));
    if (panel.exec() != QDialog::Accepted || panel.selectedPath().isEmpty())
        return std::nullopt;
    remember(FileKind::Document, panel.selectedPath());
    SavePanelAnswer answer;
    answer.path = panel.selectedPath();
    answer.sections = panel.sections();
    // The second entry of the pop-up stands for the current state; any other index, including -1
    // for no selection, gives false.
    answer.currentState = panel.statePopUp()->currentIndex() == 1;
    return answer;
}

// Offers either one filter built from the required extension or the caller's own filters, which
// win when both are given. The extension also goes to withRequiredExtension() with the chosen
// name, whichever filters were shown.
std::optional<QString> QtDialogs::saveFilePanel(const QString& title,
                                                const QString& requiredExtension,
                                                const QStringList& alsoAccepted,
                                                const QStringList& nameFilters, FileKind kind) {
    QFileDialog dialog(parent_, title, startFolder(kind));
    // Set before the other properties, as Qt asks for this option, since it decides which kind of
    // dialog the later calls configure.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!requiredExtension.isEmpty()) {
        dialog.setDefaultSuffix(requiredExtension);
        QStringList patterns;
        for (const QString& ending : QStringList{requiredExtension} + alsoAccepted)
            patterns << "*." + ending;
        dialog.setNameFilters(
            {QCoreApplication::translate("QtDialogs", "%1 files (%2)", "TIFF files (*.tiff *.tif)")
                 .arg(requiredExtension.toUpper(), patterns.join(' ')),
             allFilesFilter()});
    }
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters + QStringList{allFilesFilter()});
        // A name typed without an ending gets the chosen filter's first ("*.png": "png").
        const auto takeSuffix = [&dialog](const QString& filter) {
            static const QRegularExpression firstPattern(R"(\*\.(\w+))");
            const QRegularExpressionMatch match = firstPattern.match(filter);
            // A filter without such a pattern, like the one for all files, leaves the suffix as it
            // was: after "*.png" a bare name still gets "png".
            if (match.hasMatch())
                dialog.setDefaultSuffix(match.captured(1));
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffix);
        // The signal comes only when the user changes the filter, so the suffix for the filter
        // selected at the start is set by hand.
        takeSuffix(nameFilters.first());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    remember(kind, dialog.selectedFiles().first());
    return withRequiredExtension(dialog.selectedFiles().first(), requiredExtension, alsoAccepted);
}

// Starts in the documents' folder but does not remember where the file was found, so looking
// elsewhere here leaves the next document panel's folder unchanged.
std::optional<QString> QtDialogs::openFilePanel(const QString& title, const QString& nameFilter) {
    QFileDialog dialog(parent_, title, startFolder(FileKind::Document));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({nameFilter, allFilesFilter()});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::folderPanel(const QString& title) {
    QFileDialog dialog(parent_, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Hiding plain files works only together with the Directory file mode set just before.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The settings keep the folder that holds the chosen path, so picking /data/frames leaves
    // /data as the documents' folder.
    remember(FileKind::Document, dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

// The dialog writes the user's choices into the caller's printer, which is ready to print with
// when this returns true.
bool QtDialogs::printDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

// Hands back the edited values only; saving and applying them is left to the caller.
std::optional<Preferences> QtDialogs::preferencesDialog(const Preferences& current) {
    PreferencesDialog dialog(current, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.preferences();
}

std::optional<MovieChoice> QtDialogs::movieDialog(const MovieChoice& initial) {
    MovieDialog dialog(initial, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

// Returns an index, though Qt's dialog answers with a text. For the items "Moon", "Moon", "Sun"
// and current 1, leaving the selection alone returns 1, where a search by text would give 0;
// choosing "Sun" returns 2.
std::optional<int> QtDialogs::chooseItem(const QString& title, const QString& label,
                                         const QStringList& items, int current) {
    bool ok = false;
    // The false makes the list read-only, so the user cannot type a text that is not among the
    // items.
    const QString chosen = QInputDialog::getItem(parent_, title, label, items, current, false, &ok);
    const qsizetype index = items.indexOf(chosen);
    if (!ok || index < 0)
        return std::nullopt;
    // Items may repeat (bodies can share a name): the current one stands for its first copy.
    return chosen == items.value(current) ? current : int(index);
}

std::optional<gravitas::GeneratorSettings>
QtDialogs::generateDialog(const gravitas::GeneratorSettings& initial) {
    GenerateDialog dialog(initial, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.settings();
}
