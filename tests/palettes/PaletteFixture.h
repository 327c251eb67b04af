#pragma once

#include "BodyWindowController.h"
#include "Controller.h"
#include "ScriptedDialogs.h"
#include "SimulationWindowController.h"
#include "TextOutputController.h"
#include "ViewWindowController.h"
#include "WaitFor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The application as it starts, with its palettes installed: one view window, design mode, the
// simulation, view and body palettes shown.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    gravitas::World& world() { return controller->session().world(); }
    gravitas::View& mainView();
    // Leaves the design mode that start-up enters.
    void leaveDesignMode();
    // A new body, selected in the main view and shown in the body palette.
    gravitas::Body& addBody(const char* name, gravitas::Vector position = {});

    template <class T = QLineEdit> static T* control(QWidget* palette, const char* name) {
        T* found = palette->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* field(QWidget* palette, const char* name) { return control(palette, name); }

    // Types the text over the field's content, as a user does after selecting it.
    static void type(QLineEdit* field, const QString& text);
    static void typeAndReturn(QLineEdit* field, const QString& text);
    // Types the text and leaves the field with the Tab key.
    static void typeAndLeave(QLineEdit* field, const QString& text);
    // Opens the pop-up, highlights the item with that outlet and presses Return on it.
    static void choose(QComboBox* popUp, const char* outlet);
    static QString chosen(const QComboBox* popUp) { return popUp->currentData().toString(); }

    // Waits until the palette's refresh timer has refreshed it twice more; the palette must be
    // shown. The second refresh began after the test's last change to the model.
    static void waitForRefreshes(const PaletteController* palette);

    ScriptedDialogs dialogs;
    std::unique_ptr<Controller> controller;
    SimulationWindowController* sim = nullptr;
    ViewWindowController* viewPalette = nullptr;
    BodyWindowController* bodyPalette = nullptr;
    TextOutputController* textPalette = nullptr;
};
