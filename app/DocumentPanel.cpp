/*
 * Wraps an embedded QFileDialog and the section check boxes in one modal dialog, used for both
 * opening and saving. The constructor builds the widgets for the mode and ties the file dialogue's
 * end to the panel's own. The caller reads the path and sections from the widgets afterwards, so
 * they must still exist at that point.
 */
#include "DocumentPanel.h"

#include "Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QVBoxLayout>

using namespace gravitas;

DocumentPanel::DocumentPanel(Mode mode, QWidget* parent)
    : QDialog(parent), mode_(mode), files_(new QFileDialog(this)) {
    const bool save = mode == Mode::Save;
    setObjectName(save ? "SavePanel" : "OpenPanel");
    setWindowTitle(save ? tr("Save Datafile") : tr("Open Datafile"));
    setModal(true);

    // A QFileDialog is a top-level window even with a parent; as a plain widget it can sit in the
    // layout below.
    files_->setWindowFlags(Qt::Widget);
    files_->setOption(QFileDialog::DontUseNativeDialog);
    files_->setNameFilters({tr("Gravitas documents (*.nbs)"), "All files (*)"});
    if (save) {
        files_->setAcceptMode(QFileDialog::AcceptSave);
        files_->setFileMode(QFileDialog::AnyFile);
        // Completes a name typed without a suffix inside the dialogue, so its overwrite question
        // is about the file with "nbs".
        files_->setDefaultSuffix("nbs");
    } else {
        files_->setAcceptMode(QFileDialog::AcceptOpen);
        files_->setFileMode(QFileDialog::ExistingFile);
    }
    // Accepting or cancelling the embedded dialogue ends the whole panel with the same result
    // code.
    connect(files_, &QFileDialog::finished, this, &QDialog::done);

    bodies_ = new QCheckBox(save ? tr("Save body states") : tr("Load body states"));
    sim_ =
        new QCheckBox(save ? tr("Save simulation parameters") : tr("Load simulation parameters"));
    views_ = new QCheckBox(save ? tr("Save view states") : tr("Load view states"));
    auto* accessory = new QVBoxLayout;
    accessory->setContentsMargins(12, 0, 12, 12);
    for (QCheckBox* box : {bodies_, sim_, views_}) {
        box->setChecked(true);
        accessory->addWidget(box);
    }
    if (save) {
        state_ = new QComboBox;
        state_->addItems({tr("Save design state"), tr("Save current state")});
        state_->setCurrentIndex(0);
        state_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        accessory->addWidget(state_, 0, Qt::AlignLeft);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(files_);
    layout->addLayout(accessory);
}

QString DocumentPanel::selectedPath() const {
    const QStringList files = files_->selectedFiles();
    if (files.isEmpty())
        return {};
    // An opened file keeps its name as chosen, whatever its extension.
    return mode_ == Mode::Save ? withRequiredExtension(files.first(), "nbs") : files.first();
}

void DocumentPanel::setDirectory(const QString& folder) {
    // An empty folder leaves the dialogue where it is.
    if (!folder.isEmpty())
        files_->setDirectory(folder);
}

DocumentSections DocumentPanel::sections() const {
    DocumentSections sections;
    sections.bodies = bodies_->isChecked();
    sections.sim = sim_->isChecked();
    sections.views = views_->isChecked();
    return sections;
}
