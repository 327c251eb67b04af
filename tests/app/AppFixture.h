#pragma once

#include "Controller.h"
#include "LogLine.h"
#include "PaletteHooks.h"
#include "ScriptedDialogs.h"
#include "WaitFor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class GravitasGLWindowController;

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

    gravitas::World& world() { return controller->session().world(); }
    const MenuItems& menus() { return controller->menus(); }
    gravitas::View& mainView();
    GravitasGLWindowController* mainWindow() { return controller->viewWindows().main(); }
    // Leaves the design mode that start-up enters.
    void leaveDesignMode();
    // A body made in the world directly, past the commands: no undo step, but the document is
    // modified.
    gravitas::Body& addBody(const char* name, gravitas::Vector position = {}, double mass = 1.0);
    QStringList bodyListTitles();
    QString path(const QString& name) const { return temp.filePath(name); }
    // The bytes of a file in the test's folder; a file that cannot be read fails the test.
    QByteArray fileContent(const QString& name) const;
    // Saves through the scripted panel of Save As.
    SaveOutcome save(const QString& file, bool currentState,
                     gravitas::DocumentSections sections = {});
    // Starts the application again as it starts after a quit: the settings are kept.
    void restart();

    // Where this test's settings live (its XDG_CONFIG_HOME): never the user's own.
    QString settingsFolder() const { return temp.filePath("settings"); }
    // The run's XDG_CONFIG_HOME, given back after the test.
    QByteArray runConfigHome;

    ScriptedDialogs dialogs;
    RecordingPalettes palettes;
    std::unique_ptr<Controller> controller;
    QTemporaryDir temp;
};
