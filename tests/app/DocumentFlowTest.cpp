/*
 * Drives whole document commands (save, open, new, import, close) through the controller and
 * checks the file, the live state and the alerts afterwards. Dialogs are scripted: a test queues
 * the answers in the order the questions will come, runs the command, then reads the recorded
 * alerts. The alert list grows over a test unless it is cleared, so expected counts include
 * earlier alerts. Files go to paths under the fixture's temporary folder, and many tests read them
 * back or open them again to see what was really written.
 */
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
// Button positions in the confirmation's order: Save, Don't Save, Cancel.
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
        // An EXPECT and not an ASSERT, because GoogleTest's fatal assertions return without a
        // value and this function returns a string.
        EXPECT_EQ(save("doc.nbs", true), SaveOutcome::Saved);
        // Clears bodies and windows, so whatever a test finds after opening must come from the
        // file and not be left over from building it.
        controller->resetSimFromMenu();
        addBody("Unsaved");
        return path("doc.nbs");
    }

    // Answers the confirmation when the document is modified.
    void open(const QString& file, DocumentSections sections, int confirmation = kDontSave) {
        // Queued only when the question will be asked. An answer nobody takes would stay in the
        // queue and answer some later alert.
        if (controller->modifiedState().isModified())
            dialogs.alertAnswers.push_back(confirmation);
        dialogs.openAnswers.push_back(OpenPanelAnswer{file, sections});
        controller->openDocumentFromMenu();
    }
};

TEST_F(DocumentFlowTest, OpenLoadsTheSelectedSections) {
    const QString doc = savedDocument();

    // The flags stand for bodies, views and parameters in that order: here bodies and the time
    // step arrive, but no window.
    open(doc, {true, false, true});
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(bodyListTitles(), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(world().timeStep, 0.5);
    EXPECT_TRUE(controller->viewWindows().all().isEmpty());

    open(doc, {false, true, false});
    // A section that is not selected is emptied or set to its default, not kept: the two bodies
    // and the 0.5 loaded just before are gone.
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

// Every save situation: in design mode or not, after a run or not, after an edit outside design
// mode or not, with each state and each answer to the question "Save design state" asks when the
// live state has moved away from the design. What the file holds, what the live state is after,
// and whether the document's next Save asks again.
TEST_F(DocumentFlowTest, SavingTheDesignAsksBeforeItDropsWhatTheLiveStateHolds) {
    // The answers are positions in the question's button list, checked further down; -1 lies
    // outside it and marks a case where no alert may appear.
    constexpr int kNoQuestion = -1, kSaveDesign = 0, kSaveCurrent = 1, kCancelSave = 2;
    const struct {
        const char* name;
        bool designMode, run, editOutside, currentState;
        // The last two rows show what the answer decides. After one step and one added body,
        // saving the design writes 1 unmoved body and returns to it, while saving the current
        // state writes 2 bodies with the first one moved and keeps the run.
        int answer;
        // The file's bodies and whether its designed body has moved; the live state's bodies,
        // whether it is the run's state still (time elapsed) and design mode after.
        int fileBodies;
        // Meaningful only when a file is expected; a body count of 0 in the field before means
        // that no file may exist.
        bool fileMoved;
        int liveBodies;
        bool liveRun, designModeAfter;
    } cases[] = {
        {"design mode, design state", true, false, false, false, kNoQuestion, 2, false, 2, false,
         true},
        {"design mode, current state", true, false, false, true, kNoQuestion, 2, false, 2, false,
         true},
        {"design left unchanged, design state", false, false, false, false, kNoQuestion, 1, false,
         1, false, false},
        {"after a run: the design, back to it", false, true, false, false, kSaveDesign, 1, false, 1,
         false, false},
        {"after a run: the current state instead", false, true, false, false, kSaveCurrent, 1, true,
         1, true, false},
        {"after a run: cancelled", false, true, false, false, kCancelSave, 0, false, 1, true,
         false},
        {"after a run, current state", false, true, false, true, kNoQuestion, 1, true, 1, true,
         false},
        {"after an edit: the design, back to it", false, false, true, false, kSaveDesign, 1, false,
         1, false, false},
        {"after an edit: the current state instead", false, false, true, false, kSaveCurrent, 2,
         false, 2, false, false},
        {"after a run and an edit: the design", false, true, true, false, kSaveDesign, 1, false, 1,
         false, false},
        {"after a run and an edit: the current state", false, true, true, false, kSaveCurrent, 2,
         true, 2, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new program, so neither the previous case's bodies nor its
        // document name reach this one.
        controller->newProgram();
        // The body starts at y = 0 with a velocity along y, so a single step makes y nonzero. That
        // is how the file check below tells the run's state from the design.
        addBody("Designed", {10, 0, 0}).velocity = {0, 1, 0};
        // In design mode the second body becomes part of the design, which is why those rows
        // expect 2 bodies in the file even though the design state is saved.
        if (c.designMode)
            addBody("Edited");
        else
            leaveDesignMode();
        // The step comes before the edit, so the added body has no part in the motion.
        if (c.run)
            controller->session().step();
        if (c.editOutside)
            controller->newBody();
        // Taken before the save, since a save that returns to the design empties the stack. In the
        // other cases the count must stay as it is here.
        const int runSteps = controller->session().undoStack().count();
        // A name of its own for each case, so that the check for a missing file cannot meet a file
        // from an earlier case.
        const QString file = QString("save%1.nbs").arg(++n);
        dialogs.alerts.clear();
        if (c.answer != kNoQuestion)
            dialogs.alertAnswers.push_back(c.answer);

        const SaveOutcome outcome = save(file, c.currentState);
        EXPECT_EQ(outcome, c.answer == kCancelSave ? SaveOutcome::Cancelled : SaveOutcome::Saved);
        // Fatal, because the checks that follow index the first alert.
        ASSERT_EQ(dialogs.alerts.size(), c.answer == kNoQuestion ? 0u : 1u);
        if (c.answer != kNoQuestion) {
            EXPECT_EQ(dialogs.alerts[0].title, "Save Design State");
            EXPECT_EQ(dialogs.alerts[0].buttons, (QStringList{"Save Design and Return to It",
                                                              "Save Current State", "Cancel"}));
        }
        if (c.fileBodies == 0) {
            EXPECT_FALSE(QFile::exists(path(file)));
        } else {
            const auto read = readPropertyListFile(path(file).toStdString());
            ASSERT_TRUE(succeeded(read.outcome));
            const Dictionary* bodies = read.dictionary.find(kBodiesKey)->asDictionary();
            ASSERT_NE(bodies, nullptr);
            EXPECT_EQ(int(bodies->size()), c.fileBodies);
            // The file is loaded into a separate world, bodies only, so that looking at it leaves
            // the live state under test untouched.
            World written;
            loadDocument(written, read.dictionary, {true, false, false}, {});
            ASSERT_NE(written.findBodyNamed("Designed"), nullptr);
            EXPECT_EQ(written.findBodyNamed("Designed")->position.y != 0.0, c.fileMoved);
        }
        EXPECT_EQ(world().bodies->getCount(), c.liveBodies);
        EXPECT_EQ(world().elapsedTime > 0.0, c.liveRun);
        EXPECT_EQ(controller->session().editing(), c.designModeAfter);
        // Returning to the design drops the run's history with the state it changed.
        const bool returned =
            !c.designMode && !c.currentState && c.answer != kSaveCurrent && c.answer != kCancelSave;
        EXPECT_EQ(controller->session().undoStack().count(), returned ? 0 : runSteps);
        // After a cancelled save there is no saved document whose flags or next Save could be
        // checked.
        if (outcome != SaveOutcome::Saved)
            continue;
        EXPECT_FALSE(controller->modifiedState().isModified());
        // The document remembers what was really saved, not what was first asked for: choosing the
        // current state in the question counts as much as asking for it in the panel.
        EXPECT_EQ(controller->document().savesCurrentState(),
                  c.currentState || c.answer == kSaveCurrent);

        // The document's next Save asks again only when it saves the design and the live
        // state has moved away from it again.
        if (!c.designMode) {
            // Moves the live state away from the design again, which brings the question back for
            // a document that saves the design.
            controller->session().step();
            // Cancel is enough, as only the number of questions is checked.
            if (!controller->document().savesCurrentState())
                dialogs.alertAnswers.push_back(kCancelSave);
            dialogs.alerts.clear();
            controller->saveDocumentFromMenu();
            EXPECT_EQ(dialogs.alerts.size(), controller->document().savesCurrentState() ? 0u : 1u);
        }
    }
}

// A save of the design that fails changes nothing: the live state the user was asked about
// stays.
TEST_F(DocumentFlowTest, AFailedSaveOfTheDesignKeepsTheLiveState) {
    addBody("Designed", {10, 0, 0}).velocity = {0, 1, 0};
    leaveDesignMode();
    controller->session().step();
    // A folder already holding the file's name makes the write fail.
    ASSERT_TRUE(QDir(temp.path()).mkdir("taken.nbs"));
    dialogs.alertAnswers = {0, 0}; // save the design; then the failure's alert
    EXPECT_EQ(save("taken.nbs", false), SaveOutcome::Failed);
    EXPECT_EQ(dialogs.alerts.back().title, "Save Failed");
    // Elapsed time and the moved body together show the run's state is still there: the return to
    // the design may happen only once the file is written.
    EXPECT_GT(world().elapsedTime, 0.0);
    EXPECT_NE(world().findBodyNamed("Designed")->position.y, 0.0);
}

TEST_F(DocumentFlowTest, InDesignModeSavingTheDesignKeepsDesignModeAndTheEditedState) {
    addBody("Designed", {10, 0, 0});
    addBody("Edited");
    ASSERT_EQ(save("edited.nbs", false), SaveOutcome::Saved);
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(bodyListTitles(), (QStringList{"Designed", "Edited"}));
    // Checking the titles again after these calls shows that both bodies belong to the design
    // itself and not just to the state on screen.
    controller->edit();
    controller->edit();
    EXPECT_EQ(bodyListTitles(), (QStringList{"Designed", "Edited"}));
}

TEST_F(DocumentFlowTest, SaveCurrentStateKeepsTheLiveStateAndWritesTheChosenSections) {
    addBody("Live");
    leaveDesignMode();
    controller->session().step();
    // With no section chosen the save still succeeds and writes a file, whose dictionary is empty.
    ASSERT_EQ(save("nothing.nbs", true, {false, false, false}), SaveOutcome::Saved);
    // Exactly one step was made, so equal values mean that the save neither reset the clock nor
    // advanced it.
    EXPECT_EQ(world().elapsedTime, world().timeStep);
    const auto read = readPropertyListFile(path("nothing.nbs").toStdString());
    ASSERT_TRUE(succeeded(read.outcome));
    EXPECT_TRUE(read.dictionary.empty());

    ASSERT_EQ(save("bodies.nbs", true, {true, false, false}), SaveOutcome::Saved);
    const auto bodiesOnly = readPropertyListFile(path("bodies.nbs").toStdString());
    // One entry in all: leaving out the views and parameters must not leave empty entries for them
    // behind.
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
    // Cancel ends the command at the question, before a save panel is opened.
    EXPECT_EQ(dialogs.savePanels, 0);

    // "Save" with a cancelled panel ends the command too: the work is not thrown away unsaved.
    dialogs.alertAnswers = {kSave};
    // An empty optional stands for a save panel the user cancelled.
    dialogs.saveAnswers = {std::nullopt};
    controller->menuNew();
    EXPECT_EQ(dialogs.savePanels, 1);
    EXPECT_EQ(bodyListTitles(), (QStringList{"Work"}));
    EXPECT_EQ(controller->viewWindows().all().size(), 2);

    // Changes the work once more before the third way through the question, where the save
    // succeeds and the command goes on to the new program.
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
    // The first answer goes to the confirmation, the second closes the alert about the failed
    // save.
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
    // close() returns false when the window refuses to close, so the failed save has to stop
    // quitting as well.
    EXPECT_FALSE(controller->mainWindow()->close());
    EXPECT_TRUE(controller->mainWindow()->isVisible());
}

TEST_F(DocumentFlowTest, ADocumentTheReaderRefusesChangesNothing) {
    addBody("Kept", {5, 0, 0});
    controller->newView();
    const auto bodiesBefore = bodyListTitles();

    const struct {
        const char* name;
        // Without a value no file is written, which gives the missing file case.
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
                      // The bound is inclusive, so the text holds kMaxBodies + 1 bodies, one more
                      // than allowed.
                      for (int i = 0; i <= kMaxBodies; ++i)
                          text += "<key>" + std::to_string(i + 100) + "</key><dict/>";
                      return text + "</dict></dict></plist>";
                  }()}};
    for (const auto& c : cases) {
        if (c.content) {
            // Local to this block, so the file is closed and its content flushed before the open
            // command reads it.
            QFile file(path(c.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Written by length and not as a C string: the binary case is 18 bytes long and has
            // zero bytes inside, where a C string would end.
            file.write(c.content->data(), qint64(c.content->size()));
        }
        dialogs.alerts.clear();
        // One answer for the confirmation and one for the failure alert. The confirmation comes
        // back in every round because a refused document leaves the unsaved work, and its modified
        // mark, in place.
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
    // A single answer is enough: openFile() skips the confirmation and shows only the failure.
    EXPECT_FALSE(controller->openFile(path("missing.nbs")));
    EXPECT_EQ(world().bodies->getCount(), 1);
}

TEST_F(DocumentFlowTest, WhatALoadLeftOutIsSaidAndNewViewKeepsTheLimit) {
    std::string text = "<plist><dict><key>Trace history points</key><integer>2147483647</integer>"
                       "<key>Time step</key><real>nan</real><key>Views</key><dict>";
    // Inclusive again: with a limit of 64 this writes 65 views, numbered 0 to 64, so exactly one
    // is left out.
    for (int i = 0; i <= kMaxViewWindows; ++i)
        text += "<key>" + std::to_string(i) + "</key><dict/>";
    QFile file(path("views.nbs"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((text + "</dict></dict></plist>").c_str());
    // Closed by hand because the object lives to the end of the test; without this the text could
    // still sit in its buffer when the document is opened.
    file.close();

    dialogs.alertAnswers = {0};
    // The empty braces select the default sections, which take in the views and parameters this
    // file holds. Nothing is modified yet, so the queued 0 goes to the alert about the limits.
    open(path("views.nbs"), {});
    EXPECT_EQ(controller->viewWindows().all().size(), kMaxViewWindows);
    // 2147483647 still fits a 32-bit int, so the value is read correctly and then lowered to the
    // limit, not refused as unreadable.
    EXPECT_EQ(world().traceHistoryPoints, 1000000);
    // Cut values and values that are not finite share one alert, under the title for the limits.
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

    // The limit holds for the command as well as for loading: with 64 windows open, newView() adds
    // none and says why.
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
    // Only the first such value is named and the rest are counted: the time step is spelled out,
    // and the infinite mass is the 1 other value.
    EXPECT_EQ(dialogs.alerts[0].message,
              "The document holds values that are not finite, kept as they are; a run with them "
              "may give results that are not numbers (NaN):\n"
              "- the time step is not a number (nan); 1 other value is not finite either");
    // NaN is not equal to itself, so an equality check could not show that it was kept.
    EXPECT_TRUE(std::isnan(world().timeStep));
    // Unlike a document that was cut to the limits, this one lost nothing, so saving back to its
    // file is harmless and it keeps its name.
    EXPECT_FALSE(controller->document().isUntitled());

    QFile table(path("moon.csv"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    // No mass or position column is needed: a name and a radius are enough for the row to become a
    // body.
    table.write("name,radius\nMoon,-inf\n");
    table.close();
    dialogs.alertAnswers = {0};
    dialogs.openFileAnswers.push_back(path("moon.csv"));
    controller->menus().menuImportBodies->trigger();
    // The second alert of this test; the first came from opening the document above.
    ASSERT_EQ(dialogs.alerts.size(), 2u);
    EXPECT_EQ(dialogs.alerts[1].title, "Import Bodies");
    EXPECT_EQ(dialogs.alerts[1].message,
              "The imported bodies hold values that are not finite, kept as they are; a run with "
              "them may give results that are not numbers (NaN):\n"
              "- body “Moon” has a radius that is infinite (-inf)");
    // The import adds to the bodies already there and does not replace them.
    EXPECT_EQ(bodyListTitles(), (QStringList{"Earth", "Moon"}));
}

TEST_F(DocumentFlowTest, ClosingTheMainWindowAsksFirstWhileModified) {
    addBody("Work");
    dialogs.alertAnswers = {kCancel};
    EXPECT_FALSE(controller->mainWindow()->close());
    EXPECT_TRUE(controller->mainWindow()->isVisible());
    dialogs.alertAnswers = {kDontSave};
    // Once the work is given up the close goes through; only Cancel or a failed save holds the
    // window open.
    EXPECT_TRUE(controller->mainWindow()->close());
}

// "Stop at the first collision", the log's "Include events" and the recording's pace belong to
// the document being worked on but are not saved in it: New and Open start them from their
// defaults, Undo of New gives them back.
TEST_F(DocumentFlowTest, PerDocumentSwitchesStartFromTheirDefaultsOnNewAndOpen) {
    // The switches are set away from their defaults, so a later return to the defaults can be
    // seen.
    const DocumentSwitches set{true, true, 2};
    Session& session = controller->session();
    addBody("Body");
    session.setSwitches(set);
    ASSERT_EQ(save("set.nbs", true), SaveOutcome::Saved);
    session.setSwitches({});
    ASSERT_EQ(save("defaults.nbs", true), SaveOutcome::Saved);
    // The same document saved under both settings must give the same bytes, which shows that the
    // switches do not reach the file.
    EXPECT_EQ(fileContent("set.nbs"), fileContent("defaults.nbs"));

    session.setSwitches(set);
    EXPECT_TRUE(session.runMonitor().stopAtFirstCollision);
    controller->menuNew();
    EXPECT_EQ(session.switches(), DocumentSwitches{});
    // Checked beside the switches because the run monitor has its own flag, which must follow
    // whenever they change, through undo and redo too.
    EXPECT_FALSE(session.runMonitor().stopAtFirstCollision);
    controller->session().undoStack().undo();
    EXPECT_EQ(session.switches(), set);
    EXPECT_TRUE(session.runMonitor().stopAtFirstCollision);
    controller->session().undoStack().redo();
    EXPECT_EQ(session.switches(), DocumentSwitches{});

    session.setSwitches(set);
    // This file was saved while the switches were set, yet opening it gives the defaults.
    ASSERT_TRUE(controller->openFile(path("set.nbs")));
    EXPECT_EQ(session.switches(), DocumentSwitches{});
    // Design mode and its flows keep them: the document stays the same.
    session.setSwitches(set);
    leaveDesignMode();
    controller->revertSim();
    controller->edit();
    EXPECT_EQ(session.switches(), set);
}
