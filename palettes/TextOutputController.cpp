#include "TextOutputController.h"

#include "AtomicFile.h"
#include "LogLine.h"
#include "PaletteShell.h"
#include "Session.h"
#include "ui_TextPalette.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QPlainTextEdit>

#include <string_view>

using namespace gravitas;

TextOutputController::TextOutputController(Session& session, PaletteShell& shell, QWidget* parent)
    : QWidget(parent), session_(session), shell_(shell), ui_(std::make_unique<Ui::TextPalette>()) {
    ui_->setupUi(this);
    // Fixed-pitch digits and a tab stop wider than a typical "%f" value line the columns up.
    ui_->viewtext->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui_->viewtext->setTabStopDistance(
        ui_->viewtext->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000000  ")));
    connect(ui_->begin, &QPushButton::clicked, this, [this] { clickBegin(); });
    connect(ui_->end, &QPushButton::clicked, this, [this] { clickEnd(); });
    connect(ui_->clear, &QPushButton::clicked, this, [this] { clickClear(); });
    connect(ui_->save, &QPushButton::clicked, this, [this] { clickSave(); });
    // "Include events" is the document's switch: New, Open and Undo of New set it.
    connect(ui_->includeevents, &QCheckBox::toggled, this, [this](bool on) {
        DocumentSwitches switches = session_.switches();
        switches.includeEvents = on;
        session_.setSwitches(switches);
    });
    connect(&session_, &Session::switchesChanged, this,
            [this] { ui_->includeevents->setChecked(session_.switches().includeEvents); });
    ui_->includeevents->setChecked(session_.switches().includeEvents);
    clickEnd();
}

TextOutputController::~TextOutputController() = default;

QPlainTextEdit* TextOutputController::viewtext() const {
    return ui_->viewtext;
}

QCheckBox* TextOutputController::includeevents() const {
    return ui_->includeevents;
}

void TextOutputController::writeLines(std::string_view lines) {
    text_ += lines;
    // The view gets the lines as more paragraphs, without the last line feed: appending keeps a
    // long log fast where setting the whole text each step would not.
    std::string_view shown = lines;
    if (!shown.empty() && shown.back() == '\n')
        shown.remove_suffix(1);
    ui_->viewtext->appendPlainText(
        QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
}

void TextOutputController::clickBegin() {
    wantsText_ = true;
    ui_->begin->setEnabled(false);
    ui_->end->setEnabled(true);
}

void TextOutputController::clickEnd() {
    wantsText_ = false;
    ui_->end->setEnabled(false);
    ui_->begin->setEnabled(true);
}

void TextOutputController::clickClear() {
    text_.clear();
    ui_->viewtext->clear();
}

void TextOutputController::clickSave() {
    const std::optional<std::string> path = shell_.logFilePanel();
    if (!path)
        return;
    shell_.reportWriteFailure(writeFileAtomically(*path, ui_->includeevents->isChecked()
                                                             ? text_
                                                             : withoutEventLines(text_)),
                              //: Completes "The %1 could not be saved."
                              tr("log"));
}
