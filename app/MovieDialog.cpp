/*
 * Shows a form for a recording's settings and turns its fields back into a MovieChoice. The
 * constructor fills the fields from an initial choice and choice() reads them again, so the
 * widgets hold all the state. A change of the path or of the frame mode runs enableControls(),
 * which decides whether the step count and the OK button can be used. OK and Cancel only close the
 * dialogue; the caller then asks for choice().
 */
#include "MovieDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {
// The range goes in before the value: a new QSpinBox holds 0 to 99 and would cut a width of 1920
// to 99. The box has no parent until a layout of the dialogue takes it in.
QSpinBox* spinBox(const char* name, int low, int high, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    box->setValue(std::clamp(value, low, high));
    return box;
}
} // namespace

// An everySteps of 0 means frames by time; the step box, whose range begins at 1, then starts at 1
// and is disabled.
MovieDialog::MovieDialog(const MovieChoice& initial, QWidget* parent)
    : QDialog(parent), format_(new QComboBox), path_(new QLineEdit),
      width_(spinBox("width", MovieChoice::kMinSide, MovieChoice::kMaxSide, initial.size.width())),
      height_(
          spinBox("height", MovieChoice::kMinSide, MovieChoice::kMaxSide, initial.size.height())),
      rate_(spinBox("rate", 1, MovieChoice::kMaxRate, initial.framesPerSecond)),
      byTime_(new QRadioButton(tr("At that rate, as it runs"))),
      bySteps_(new QRadioButton(tr("After every"))),
      steps_(spinBox("steps", 1, MovieChoice::kMaxSteps, std::max(1, initial.everySteps))),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
    setObjectName("MovieDialog");
    setWindowTitle(tr("Record Movie"));

    format_->setObjectName("format");
    // The order of the items is a rule: index 0 is MP4 here, in choice() and in choosePath().
    format_->addItems({tr("An MP4 movie (H.264)"), tr("Numbered PNG pictures in a folder")});
    format_->setCurrentIndex(initial.format == MovieSettings::Format::Mp4 ? 0 : 1);
    path_->setObjectName("path");
    path_->setText(initial.path);
    path_->setMinimumWidth(path_->fontMetrics().averageCharWidth() * 40);
    path_->setToolTip(tr("A folder that does not exist yet is made."));
    auto* choose = new QPushButton(tr("Choose…"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path_);
    pathRow->addWidget(choose);

    width_->setSuffix(tr(" px"));
    height_->setSuffix(tr(" px"));
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(width_);
    sizeRow->addWidget(new QLabel("×"));
    sizeRow->addWidget(height_);
    sizeRow->addStretch();
    rate_->setSuffix(tr(" frames a second"));

    byTime_->setObjectName("byTime");
    bySteps_->setObjectName("bySteps");
    (initial.everySteps > 0 ? bySteps_ : byTime_)->setChecked(true);
    steps_->setSuffix(tr(" steps"));
    auto* stepsRow = new QHBoxLayout;
    stepsRow->addWidget(bySteps_);
    stepsRow->addWidget(steps_);
    stepsRow->addStretch();

    // The layout makes the dialogue the parent of the widgets in the nested rows too. The two
    // radio buttons thus become siblings, which is what makes them exclude each other although
    // they stand in different rows.
    auto* form = new QFormLayout(this);
    form->addRow(tr("Record into:"), format_);
    form->addRow(tr("File or folder:"), pathRow);
    form->addRow(tr("Size:"), sizeRow);
    form->addRow(tr("Rate:"), rate_);
    form->addRow(tr("Take a frame:"), byTime_);
    form->addRow(QString(), stepsRow);
    form->addRow(buttons_);

    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(choose, &QPushButton::clicked, this, &MovieDialog::choosePath);
    connect(path_, &QLineEdit::textChanged, this, &MovieDialog::enableControls);
    // One button's signal is enough: choosing byTime_ unchecks bySteps_, which toggles it as well.
    connect(bySteps_, &QRadioButton::toggled, this, &MovieDialog::enableControls);
    // The fields were filled before the signals were connected, so the first state has to be
    // worked out here.
    enableControls();
}

// The step count matters only while its button is checked: with 10 in the box but frames taken by
// time, everySteps is 0. The path is trimmed as in enableControls(), so a path that enabled OK is
// not empty here.
MovieChoice MovieDialog::choice() const {
    MovieChoice choice;
    choice.format = format_->currentIndex() == 0 ? MovieSettings::Format::Mp4
                                                 : MovieSettings::Format::PngSequence;
    choice.path = path_->text().trimmed();
    choice.size = QSize(width_->value(), height_->value());
    choice.framesPerSecond = rate_->value();
    choice.everySteps = bySteps_->isChecked() ? steps_->value() : 0;
    return choice;
}

// MP4 asks for a file, which need not exist yet, and pictures ask for a folder. The new text
// reaches enableControls() through textChanged.
void MovieDialog::choosePath() {
    const QString start = path_->text().isEmpty() ? QDir::homePath() : path_->text();
    const QString chosen = format_->currentIndex() == 0
                               ? QFileDialog::getSaveFileName(this, tr("Record Movie"), start,
                                                              tr("MP4 movies (*.mp4)"), nullptr,
                                                              QFileDialog::DontUseNativeDialog)
                               : QFileDialog::getExistingDirectory(
                                     this, tr("Record Movie"), start,
                                     QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A cancelled file dialogue returns an empty string; the path already typed then stays.
    if (!chosen.isEmpty())
        path_->setText(chosen);
}

// A path of nothing but spaces counts as empty and keeps OK disabled.
void MovieDialog::enableControls() {
    steps_->setEnabled(bySteps_->isChecked());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!path_->text().trimmed().isEmpty());
}
