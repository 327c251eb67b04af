#pragma once

#include "PaletteHooks.h"

#include <QWidget>

#include <memory>
#include <string>

class PaletteShell;
class Session;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
namespace Ui {
class TextPalette;
}

// The text output log: while logging is on, every world step appends one tab-separated line with
// the elapsed time and every body's name, position, velocity and acceleration. The log keeps the
// exact lines; its view shows them as they come. Logging goes on whether the palette is shown or
// not.
class TextOutputController : public QWidget, public TextPalette {
    Q_OBJECT
public:
    explicit TextOutputController(Session& session, PaletteShell& shell, QWidget* parent = nullptr);
    ~TextOutputController() override;

    bool wantsText() const override { return wantsText_; }
    void writeLines(std::string_view lines) override;
    void clickBegin();
    void clickEnd() override;
    void clickClear() override;
    // Asks for a file in the "Save Log" panel and writes the log to it, UTF-8, atomically, the
    // collision lines only when "Include events" is ticked; a
    // failed write is reported in an alert.
    void clickSave();

    // The whole log, each line ending in a line feed.
    const std::string& text() const { return text_; }
    QPlainTextEdit* viewtext() const;
    QCheckBox* includeevents() const;

private:
    Session& session_;
    PaletteShell& shell_;
    std::unique_ptr<Ui::TextPalette> ui_;
    std::string text_;
    bool wantsText_ = false;
};
