#pragma once

#include "Controller.h"
#include "Dialogs.h"
#include "LogLine.h"
#include "PaletteHooks.h"
#include "WaitFor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class GravitasGLWindowController;

// Answers the application's questions from a script and records them. A question without a
// scripted answer fails the test and is cancelled.
class ScriptedDialogs : public Dialogs {
public:
    struct Alert {
        QString title;
        QString message;
        QStringList buttons;
    };
    std::vector<Alert> alerts;
    std::deque<int> alertAnswers;
    std::deque<std::optional<OpenPanelAnswer>> openAnswers;
    std::deque<std::optional<SavePanelAnswer>> saveAnswers;
    int openPanels = 0;
    int savePanels = 0;
    // Plain save panels: the titles asked and the paths answered (none cancels).
    QStringList filePanelTitles;
    std::deque<std::optional<QString>> fileAnswers;
    // Plain open panels: the paths answered (none cancels).
    std::deque<std::optional<QString>> openFileAnswers;
    // Folder panels: the paths answered (none cancels).
    std::deque<std::optional<QString>> folderAnswers;
    // Print dialogues: a PDF file to print into, or none to cancel.
    std::deque<std::optional<QString>> printAnswers;

    int alert(const QString& title, const QString& message, const QStringList& buttons) override;
    std::optional<OpenPanelAnswer> openDocumentPanel() override;
    std::optional<SavePanelAnswer> saveDocumentPanel() override;
    std::optional<QString> saveFilePanel(const QString& title, const QString& extension,
                                         const QStringList& alsoAccepted,
                                         const QStringList& nameFilters, FileKind kind) override;
    // Preferences dialogues: the preferences shown, and the answers (none cancels).
    std::vector<Preferences> preferencesShown;
    std::deque<std::optional<Preferences>> preferencesAnswers;
    std::optional<Preferences> preferencesDialog(const Preferences& current) override;
    std::optional<QString> openFilePanel(const QString& title, const QString& nameFilter) override;
    std::optional<QString> folderPanel(const QString& title) override;
    bool printDialog(QPrinter&) override;
    // Choices: the items offered with the one chosen at first, and the answers (none cancels).
    struct Choice {
        QString title;
        QStringList items;
        int current;
    };
    std::vector<Choice> choices;
    std::deque<std::optional<int>> choiceAnswers;
    std::optional<int> chooseItem(const QString& title, const QString& label,
                                  const QStringList& items, int current) override;
};

// Palettes that record what the controller asks of them.
struct RecordingPalettes {
    struct Refreshing : RefreshingPalette {
        int visible = 0, invisible = 0;
        void becomeVisible() override { ++visible; }
        void becomeInvisible() override { ++invisible; }
    };
    struct Simulation : SimulationPalette {
        int visible = 0, invisible = 0, controlsState = 0;
        void becomeVisible() override { ++visible; }
        void becomeInvisible() override { ++invisible; }
        void setControlsState() override { ++controlsState; }
    } sim;
    struct View : ViewPalette {
        int visible = 0, invisible = 0;
        std::vector<bool> enabled;
        void becomeVisible() override { ++visible; }
        void becomeInvisible() override { ++invisible; }
        void setCEnabled(bool on) override { enabled.push_back(on); }
    } view;
    Refreshing body;
    struct Text : TextPalette {
        bool logging = false;
        // The steps' lines and the collision lines among them.
        int lines = 0, events = 0, cleared = 0, ended = 0;
        std::string text;
        bool wantsText() const override { return logging; }
        void writeLines(std::string_view more) override {
            text += more;
            while (!more.empty()) {
                ++(more.starts_with(gravitas::kEventLinePrefix) ? events : lines);
                more.remove_prefix(std::min(more.size(), more.find('\n') + 1));
            }
        }
        void clickClear() override { ++cleared; }
        void clickEnd() override {
            ++ended;
            logging = false;
        }
    } text;

    Refreshing graphs;

    PaletteHooks hooks() { return {&sim, &view, &body, &text, &graphs}; }
};

// The application as it starts: one view window, design mode, three palettes shown.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    gravitas::World& world() { return controller->world(); }
    const MenuItems& menus() { return controller->menus(); }
    gravitas::View& mainView();
    GravitasGLWindowController* mainWindow() { return controller->mainViewWindow(); }
    // Leaves the design mode that start-up enters.
    void leaveDesignMode();
    // A body made in the world directly, past the commands: no undo step, but the document is
    // modified.
    gravitas::Body& addBody(const char* name, gravitas::Vector position = {}, double mass = 1.0);
    QStringList bodyListTitles();
    QString path(const QString& name) const { return temp.filePath(name); }
    // Saves through the scripted panel of Save As.
    SaveOutcome save(const QString& file, bool currentState,
                     gravitas::DocumentSections sections = {});
    // Starts the application again as it starts after a quit: the settings are kept.
    void restart();

    // Where this test's settings live: never the user's own.
    QString settingsFolder() const { return temp.filePath("settings"); }

    ScriptedDialogs dialogs;
    RecordingPalettes palettes;
    std::unique_ptr<Controller> controller;
    QTemporaryDir temp;
};
