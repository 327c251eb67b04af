#include "AppFixture.h"
#include "FileOutcomeChecks.h"

#include "DocumentLimits.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "PropertyListFile.h"
#include "View.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <optional>
#include <string>

using namespace gravitas;

namespace {
constexpr int kSave = 0, kDontSave = 1, kCancel = 2;
}

class DocumentFlowTest : public AppTest {
protected:
    // A saved document with two bodies, a time step of 0.5 and two views; the live state then
    // differs from it.
    QString savedDocument() {
        addBody("Alpha", {1, 2, 3});
        addBody("Beta", {-4, 0, 0});
        world().timeStep = 0.5;
        controller->newView();
        EXPECT_EQ(save("doc.nbs", true), SaveOutcome::Saved);
        controller->resetSimFromMenu();
        addBody("Unsaved");
        return path("doc.nbs");
    }

    // Answers the confirmation when the document is modified.
    void open(const QString& file, DocumentSections sections, int confirmation = kDontSave) {
        if (controller->modifiedState().isModified())
            dialogs.alertAnswers.push_back(confirmation);
        dialogs.openAnswers.push_back(OpenPanelAnswer{file, sections});
        controller->openDocumentFromMenu();
    }
};

TEST_F(DocumentFlowTest, OpenLoadsTheSelectedSections) {
    const QString doc = savedDocument();

    open(doc, {true, false, true});
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(bodyListTitles(), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(world().timeStep, 0.5);
    EXPECT_TRUE(controller->viewWindows().all().isEmpty());

    open(doc, {false, true, false});
    EXPECT_EQ(world().bodies->getCount(), 0);
    EXPECT_NE(world().timeStep, 0.5);
    ASSERT_EQ(controller->viewWindows().all().size(), 2);
    EXPECT_EQ(controller->viewWindows().all()[1]->windowTitle(), "View 1");

    // The confirmation asked each time, with the texts of the question.
    const auto& question = dialogs.alerts.back();
    EXPECT_EQ(question.title, "Command Confirmation");
    EXPECT_EQ(question.message, "Do you want to save the current simulation first?");
    EXPECT_EQ(question.buttons, (QStringList{"Save", "Don't Save", "Cancel"}));

    // A file handed over on the command line: all sections, no question.
    const std::size_t asked = dialogs.alerts.size();
    EXPECT_TRUE(controller->openFile(doc));
    EXPECT_EQ(dialogs.alerts.size(), asked);
    EXPECT_EQ(world().bodies->getCount(), 2);
    EXPECT_EQ(controller->viewWindows().all().size(), 2);
}

TEST_F(DocumentFlowTest, SaveDesignStateReturnsTheWorldToTheDesign) {
    addBody("Designed", {10, 0, 0});
    leaveDesignMode();
    addBody("Added later");
    controller->session().step();

    ASSERT_EQ(save("design.nbs", false), SaveOutcome::Saved);
    EXPECT_FALSE(controller->session().editing());
    EXPECT_EQ(bodyListTitles(), (QStringList{"Designed"}));
    EXPECT_EQ(world().elapsedTime, 0.0);
    const auto read = readPropertyListFile(path("design.nbs").toStdString());
    ASSERT_TRUE(succeeded(read.outcome));
    EXPECT_EQ(read.dictionary.find(kBodiesKey)->asDictionary()->size(), 1u);

    // In design mode the state as edited is written and design mode goes on.
    controller->edit();
    addBody("Edited");
    ASSERT_EQ(save("edited.nbs", false), SaveOutcome::Saved);
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(bodyListTitles(), (QStringList{"Designed", "Edited"}));
    controller->edit();
    controller->edit();
    EXPECT_EQ(bodyListTitles(), (QStringList{"Designed", "Edited"}));
}

TEST_F(DocumentFlowTest, SaveCurrentStateKeepsTheLiveStateAndWritesTheChosenSections) {
    addBody("Live");
    leaveDesignMode();
    controller->session().step();
    ASSERT_EQ(save("nothing.nbs", true, {false, false, false}), SaveOutcome::Saved);
    EXPECT_EQ(world().elapsedTime, world().timeStep);
    const auto read = readPropertyListFile(path("nothing.nbs").toStdString());
    ASSERT_TRUE(succeeded(read.outcome));
    EXPECT_TRUE(read.dictionary.empty());

    ASSERT_EQ(save("bodies.nbs", true, {true, false, false}), SaveOutcome::Saved);
    const auto bodiesOnly = readPropertyListFile(path("bodies.nbs").toStdString());
    ASSERT_EQ(bodiesOnly.dictionary.size(), 1u);
    EXPECT_NE(bodiesOnly.dictionary.find(kBodiesKey), nullptr);
}

TEST_F(DocumentFlowTest, ConfirmationAnswersOfNew) {
    addBody("Work");
    controller->newView();

    dialogs.alertAnswers = {kCancel};
    controller->menuNew();
    EXPECT_EQ(bodyListTitles(), (QStringList{"Work"}));
    EXPECT_EQ(controller->viewWindows().all().size(), 2);
    EXPECT_EQ(dialogs.savePanels, 0);

    // "Save" with a cancelled panel ends the command too: the work is not thrown away unsaved.
    dialogs.alertAnswers = {kSave};
    dialogs.saveAnswers = {std::nullopt};
    controller->menuNew();
    EXPECT_EQ(dialogs.savePanels, 1);
    EXPECT_EQ(bodyListTitles(), (QStringList{"Work"}));
    EXPECT_EQ(controller->viewWindows().all().size(), 2);

    addBody("More work");
    dialogs.alertAnswers = {kSave};
    dialogs.saveAnswers = {SavePanelAnswer{path("kept.nbs"), {}, true}};
    controller->menuNew();
    EXPECT_TRUE(QFile::exists(path("kept.nbs")));
    EXPECT_TRUE(bodyListTitles().isEmpty());

    addBody("Thrown away");
    dialogs.alertAnswers = {kDontSave};
    controller->menuNew();
    EXPECT_TRUE(bodyListTitles().isEmpty());
    EXPECT_TRUE(controller->session().editing());
}

TEST_F(DocumentFlowTest, AFailedSaveIsReportedAndEndsTheAskingCommand) {
    addBody("Precious");
    ASSERT_TRUE(QDir(temp.path()).mkdir("folder.nbs"));
    dialogs.alertAnswers = {kSave, 0};
    dialogs.saveAnswers = {SavePanelAnswer{path("folder.nbs"), {}, true}};
    controller->menuNew();
    ASSERT_EQ(dialogs.alerts.size(), 2u);
    EXPECT_EQ(dialogs.alerts[1].title, "Save Failed");
    EXPECT_TRUE(dialogs.alerts[1].message.contains(path("folder.nbs")));
    EXPECT_EQ(bodyListTitles(), (QStringList{"Precious"}));

    // Quitting is refused the same way.
    dialogs.alertAnswers = {kSave, 0};
    dialogs.saveAnswers = {SavePanelAnswer{path("folder.nbs"), {}, true}};
    EXPECT_FALSE(controller->mainWindow()->close());
    EXPECT_TRUE(controller->mainWindow()->isVisible());
}

TEST_F(DocumentFlowTest, ADocumentTheReaderRefusesChangesNothing) {
    addBody("Kept", {5, 0, 0});
    controller->newView();
    const auto bodiesBefore = bodyListTitles();

    const struct {
        const char* name;
        std::optional<std::string> content;
    } cases[] = {{"missing.nbs", std::nullopt},
                 {"text.nbs", "just some text"},
                 {"array.nbs", "<?xml version=\"1.0\"?><plist><array/></plist>"},
                 {"entity.nbs", "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e \"x\">]>"
                                "<plist><dict/></plist>"},
                 {"binary.nbs", std::string("bplist00\xD0\x08\0\0\0\0\0\0\x01\x01", 18)},
                 {"integer.nbs", "<plist><dict><key>Time step</key><integer>" +
                                     std::string(10 << 20, '9') + "x</integer></dict></plist>"},
                 {"bodies.nbs", [] {
                      std::string text = "<plist><dict><key>Bodies</key><dict>";
                      for (int i = 0; i <= kMaxBodies; ++i)
                          text += "<key>" + std::to_string(i + 100) + "</key><dict/>";
                      return text + "</dict></dict></plist>";
                  }()}};
    for (const auto& c : cases) {
        if (c.content) {
            QFile file(path(c.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content->data(), qint64(c.content->size()));
        }
        dialogs.alerts.clear();
        dialogs.alertAnswers = {kDontSave, 0};
        dialogs.openAnswers = {OpenPanelAnswer{path(c.name), {}}};
        controller->openDocumentFromMenu();
        ASSERT_EQ(dialogs.alerts.size(), 2u) << c.name;
        EXPECT_EQ(dialogs.alerts[1].title, "Open Failed") << c.name;
        EXPECT_TRUE(dialogs.alerts[1].message.contains(path(c.name))) << c.name;
        // Short enough to read: the offending input is quoted in part only.
        EXPECT_LT(dialogs.alerts[1].message.size(), 400) << c.name;
        EXPECT_EQ(bodyListTitles(), bodiesBefore) << c.name;
        EXPECT_EQ(controller->viewWindows().all().size(), 2) << c.name;
        EXPECT_TRUE(controller->session().editing()) << c.name;
    }
    dialogs.alertAnswers = {0};
    EXPECT_FALSE(controller->openFile(path("missing.nbs")));
    EXPECT_EQ(world().bodies->getCount(), 1);
}

TEST_F(DocumentFlowTest, WhatALoadLeftOutIsSaidAndNewViewKeepsTheLimit) {
    std::string text = "<plist><dict><key>Trace history points</key><integer>2147483647</integer>"
                       "<key>Time step</key><real>nan</real><key>Views</key><dict>";
    for (int i = 0; i <= kMaxViewWindows; ++i)
        text += "<key>" + std::to_string(i) + "</key><dict/>";
    QFile file(path("views.nbs"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((text + "</dict></dict></plist>").c_str());
    file.close();

    dialogs.alertAnswers = {0};
    open(path("views.nbs"), {});
    EXPECT_EQ(controller->viewWindows().all().size(), kMaxViewWindows);
    EXPECT_EQ(world().traceHistoryPoints, 1000000);
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].title, "Document Limits");
    EXPECT_EQ(dialogs.alerts[0].message,
              "The document was opened with changes:\n"
              "- a trace history of 2147483647 points is more than the 1000000 allowed; it was "
              "set to 1000000\n"
              "- the document holds 65 view windows; only the first 64 were opened (1 left out)\n"
              "\n"
              "The document holds values that are not finite, kept as they are; a run with them "
              "may give results that are not numbers (NaN):\n"
              "- the time step is not a number (nan)");

    dialogs.alertAnswers = {0};
    controller->newView();
    EXPECT_EQ(controller->viewWindows().all().size(), kMaxViewWindows);
    ASSERT_EQ(dialogs.alerts.size(), 2u);
    EXPECT_EQ(dialogs.alerts[1].title, "New View");
    EXPECT_EQ(dialogs.alerts[1].message, "At most 64 view windows can be open at once.");
    // What was cut would be lost by saving back: the document stays untitled.
    EXPECT_TRUE(controller->document().isUntitled());
}

// Kept as they are, so the document keeps its name; a table's bodies are named likewise.
TEST_F(DocumentFlowTest, ValuesThatAreNotFiniteAreNamedOnOpenAndImport) {
    QFile file(path("nan.nbs"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<plist><dict><key>Time step</key><real>nan</real><key>Bodies</key><dict>"
               "<key>100</key><dict><key>Body name</key><string>Earth</string>"
               "<key>Mass</key><real>inf</real></dict></dict></dict></plist>");
    file.close();
    dialogs.alertAnswers = {0};
    open(path("nan.nbs"), {});
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].title, "Values Not Finite");
    EXPECT_EQ(dialogs.alerts[0].message,
              "The document holds values that are not finite, kept as they are; a run with them "
              "may give results that are not numbers (NaN):\n"
              "- the time step is not a number (nan); 1 other value is not finite either");
    EXPECT_TRUE(std::isnan(world().timeStep));
    EXPECT_FALSE(controller->document().isUntitled());

    QFile table(path("moon.csv"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("name,radius\nMoon,-inf\n");
    table.close();
    dialogs.alertAnswers = {0};
    dialogs.openFileAnswers.push_back(path("moon.csv"));
    controller->menus().menuImportBodies->trigger();
    ASSERT_EQ(dialogs.alerts.size(), 2u);
    EXPECT_EQ(dialogs.alerts[1].title, "Import Bodies");
    EXPECT_EQ(dialogs.alerts[1].message,
              "The imported bodies hold values that are not finite, kept as they are; a run with "
              "them may give results that are not numbers (NaN):\n"
              "- body “Moon” has a radius that is infinite (-inf)");
    EXPECT_EQ(bodyListTitles(), (QStringList{"Earth", "Moon"}));
}

TEST_F(DocumentFlowTest, ClosingTheMainWindowAsksFirstWhileModified) {
    addBody("Work");
    dialogs.alertAnswers = {kCancel};
    EXPECT_FALSE(controller->mainWindow()->close());
    EXPECT_TRUE(controller->mainWindow()->isVisible());
    dialogs.alertAnswers = {kDontSave};
    EXPECT_TRUE(controller->mainWindow()->close());
}
