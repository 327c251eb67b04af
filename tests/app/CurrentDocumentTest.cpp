#include "AppFixture.h"
#include "FileOutcomeChecks.h"

#include "Examples.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "PropertyListFile.h"
#include "RunLoop.h"
#include "View.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QUndoStack>
#include <QWheelEvent>
#include <QWindow>

#include <functional>

using namespace gravitas;

namespace {
// Answers to the confirmation alert: 0 saves first, through the save panel when the document is
// untitled, and 1 goes on and drops the changes.
constexpr int kSave = 0, kDontSave = 1;

// Delivers the event before returning, so a check can follow at once. For a move, button is
// NoButton and buttons holds what is pressed; for a release, buttons no longer holds the released
// one.
void sendMouse(QWidget* to, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, to->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}
} // namespace

class CurrentDocumentTest : public AppTest {
protected:
    // The main window's title as the window system shows it.
    QString shownTitle() { return controller->mainWindow()->windowHandle()->title(); }
    bool modified() {
        EXPECT_EQ(controller->mainWindow()->isWindowModified(),
                  controller->modifiedState().isModified());
        return controller->modifiedState().isModified();
    }
    // The documents Open Recent lists, as titled.
    QStringList recentItems() {
        QStringList titles;
        for (QAction* item : menus().menuOpenRecent->actions())
            if (!item->data().toString().isEmpty())
                titles << item->text();
        return titles;
    }
    QAction* recentItem(const QString& text) {
        for (QAction* item : menus().menuOpenRecent->actions())
            if (item->text() == text)
                return item;
        ADD_FAILURE() << "no recent item " << text.toStdString();
        return nullptr;
    }
};

TEST_F(CurrentDocumentTest, TheTitleNamesTheDocumentAndMarksItModified) {
    EXPECT_FALSE(modified());
    EXPECT_EQ(shownTitle(), "Untitled \u2014 Gravitas");
    addBody("Edited");
    EXPECT_TRUE(modified());
    EXPECT_EQ(shownTitle(), "Untitled* \u2014 Gravitas");

    // Qt takes "[*]" in a window title as the place for the modified mark. A file name that holds
    // it must still be shown as it is, and the mark must not land inside the name.
    ASSERT_EQ(save("orbit [*].nbs", false), SaveOutcome::Saved);
    EXPECT_FALSE(modified());
    EXPECT_EQ(shownTitle(), "orbit [*].nbs \u2014 Gravitas");
    EXPECT_EQ(controller->document().path(), path("orbit [*].nbs"));

    // New is untitled again.
    controller->menuNew();
    EXPECT_TRUE(dialogs.alerts.empty());
    EXPECT_TRUE(controller->document().isUntitled());
    EXPECT_EQ(shownTitle(), "Untitled \u2014 Gravitas");
}

TEST_F(CurrentDocumentTest, ChangesOutsideEditsModifyWhatTheDocumentSaves) {
    addBody("Planet", {50, 0, 0});
    leaveDesignMode();
    ASSERT_EQ(save("design.nbs", false), SaveOutcome::Saved);
    // The design is what this document keeps: running it changes nothing saved.
    controller->session().step();
    controller->session().runLoop().refreshAccelerations();
    EXPECT_FALSE(modified());

    ASSERT_EQ(save("current.nbs", true), SaveOutcome::Saved);
    GravitasGL* viewport = controller->viewWindows().mainViewport();
    const QPointF centre(viewport->width() / 2.0, viewport->height() / 2.0);
    const struct {
        const char* name;
        std::function<void()> change;
        bool modifies;
    } cases[] = {
        {"a step of a document keeping the current state", [&] { controller->session().step(); },
         true},
        {"accelerations recomputed",
         [&] { controller->session().runLoop().refreshAccelerations(); }, false},
        {"a body selected from the menu", [&] { controller->session().selectBodyNamed("Planet"); },
         false},
        {"a click that moves no camera",
         [&] {
             sendMouse(viewport, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
             sendMouse(viewport, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
         },
         false},
        {"a trackball drag",
         [&] {
             sendMouse(viewport, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
             sendMouse(viewport, QEvent::MouseMove, centre + QPointF(40, 25), Qt::NoButton,
                       Qt::LeftButton);
             sendMouse(viewport, QEvent::MouseButtonRelease, centre + QPointF(40, 25),
                       Qt::LeftButton, Qt::NoButton);
         },
         true},
        {"a wheel notch",
         [&] {
             QWheelEvent wheel({10, 10}, viewport->mapToGlobal(QPointF(10, 10)), QPoint(),
                               QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                               false);
             QApplication::sendEvent(viewport, &wheel);
         },
         true},
        {"Zoom In", [&] { menus().menuZin->trigger(); }, true},
        {"Pan Left", [&] { menus().menuPanLeft->trigger(); }, true},
        {"a view window resized",
         [&] { mainWindow()->resize(mainWindow()->size() + QSize(30, 20)); }, true},
        {"a view window moved", [&] { mainWindow()->move(mainWindow()->pos() + QPoint(15, 10)); },
         true},
        {"a new view window", [&] { controller->newView(); }, true},
        {"a view window closed", [&] { controller->viewWindows().all().last()->close(); }, true},
        {"an edit", [&] { addBody("Moon"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(modified(), c.modifies);
        // Save writes the same file, without a question.
        const int panels = dialogs.savePanels;
        ASSERT_EQ(controller->saveDocumentFromMenu(), SaveOutcome::Saved);
        EXPECT_EQ(dialogs.savePanels, panels);
        EXPECT_FALSE(modified());
        EXPECT_EQ(controller->document().path(), path("current.nbs"));
    }
    EXPECT_TRUE(dialogs.alerts.empty());
    const auto read = readPropertyListFile(path("current.nbs").toStdString());
    ASSERT_TRUE(succeeded(read.outcome));
    EXPECT_EQ(read.dictionary.find(kBodiesKey)->asDictionary()->size(), 2u);
}

TEST_F(CurrentDocumentTest, TheConfirmationAsksOnlyWhileModified) {
    // An untouched world: New, Open and Quit go on without a question.
    controller->menuNew();
    // No value cancels the open panel. The command gets as far as the panel without an alert,
    // which is what is checked.
    dialogs.openAnswers = {std::nullopt};
    controller->openDocumentFromMenu();
    EXPECT_TRUE(dialogs.alerts.empty());

    addBody("Work");
    // The document has no name yet, so choosing to save leads on to the save panel, and New clears
    // the world only after that.
    dialogs.alertAnswers = {kSave};
    dialogs.saveAnswers = {SavePanelAnswer{path("work.nbs"), {}, true}};
    controller->menuNew();
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].title, "Command Confirmation");
    EXPECT_EQ(world().bodies->getCount(), 0);

    // Opened unchanged, then changed and saved: no question either time.
    controller->openFile(path("work.nbs"));
    EXPECT_FALSE(modified());
    addBody("More");
    ASSERT_EQ(controller->saveDocumentFromMenu(), SaveOutcome::Saved);
    EXPECT_TRUE(controller->mainWindow()->close());
    // Still the one alert from New above: neither opening, saving nor closing the main window
    // added another.
    EXPECT_EQ(dialogs.alerts.size(), 1u);
}

TEST_F(CurrentDocumentTest, SaveKeepsTheSectionsAndStateChosenLastAndSaveAsAsksAgain) {
    addBody("Designed", {10, 0, 0});
    leaveDesignMode();
    // The first Save of an untitled document asks.
    dialogs.saveAnswers = {SavePanelAnswer{path("bodies.nbs"), {true, false, false}, true}};
    ASSERT_EQ(controller->saveDocumentFromMenu(), SaveOutcome::Saved);
    EXPECT_EQ(dialogs.savePanels, 1);

    addBody("Added");
    ASSERT_EQ(controller->saveDocumentFromMenu(), SaveOutcome::Saved);
    EXPECT_EQ(dialogs.savePanels, 1);
    const auto read = readPropertyListFile(path("bodies.nbs").toStdString());
    ASSERT_TRUE(succeeded(read.outcome));
    EXPECT_EQ(read.dictionary.size(), 1u);
    EXPECT_EQ(read.dictionary.find(kBodiesKey)->asDictionary()->size(), 2u);

    // Save As asks even for a titled document, and the answer becomes the current document.
    dialogs.alertAnswers = {0}; // the design, after the edit outside design mode
    ASSERT_EQ(save("design.nbs", false), SaveOutcome::Saved);
    EXPECT_EQ(dialogs.savePanels, 2);
    EXPECT_EQ(controller->document().path(), path("design.nbs"));
    EXPECT_EQ(bodyListTitles(), QStringList{"Designed"});
    EXPECT_TRUE(
        menus().menuSaveAs->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));

    // A failed Save leaves the document as it was: modified, under its name.
    addBody("Unsaved");
    ASSERT_TRUE(QFile::remove(path("design.nbs")));
    ASSERT_TRUE(QDir(temp.path()).mkdir("design.nbs"));
    dialogs.alertAnswers = {0, 0}; // the design; the failure's alert
    EXPECT_EQ(controller->saveDocumentFromMenu(), SaveOutcome::Failed);
    EXPECT_TRUE(modified());
    EXPECT_EQ(controller->document().path(), path("design.nbs"));
}

// A document that Gravitas wrote, opened and saved unchanged, is the same file, its views
// included: an example (one with a turned camera, one whose view is framed on opening) turned by
// a trackball drag and saved, then opened, drawn and saved again with Save and Save As.
TEST_F(CurrentDocumentTest, ADocumentOpenedAndSavedUnchangedIsTheSameFile) {
    const auto openAndDraw = [this](const QString& file) {
        ASSERT_TRUE(controller->openFile(file));
        ASSERT_TRUE(waitFor([this] {
            for (const GravitasGLWindowController* window : controller->viewWindows().all())
                if (window->AGLview()->frameCount() == 0)
                    return false;
            return true;
        }));
    };
    for (const Example& example : listExamples()) {
        if (example.title != "Merging Star Cluster" && example.title != "Solar System")
            continue;
        SCOPED_TRACE(example.title.toStdString());
        openAndDraw(example.path);
        QWidget* viewport = controller->viewWindows().mainViewport();
        const QPointF centre(viewport->width() / 2.0, viewport->height() / 2.0);
        sendMouse(viewport, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, centre + QPointF(40, 25), Qt::NoButton,
                  Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, centre + QPointF(40, 25), Qt::LeftButton,
                  Qt::NoButton);
        ASSERT_EQ(save("doc.nbs", false), SaveOutcome::Saved);
        const QByteArray saved = fileContent("doc.nbs");
        openAndDraw(path("doc.nbs"));
        ASSERT_EQ(controller->saveDocumentFromMenu(), SaveOutcome::Saved);
        // Compared whole, not printed: a difference would print the megabyte of the cluster.
        EXPECT_TRUE(fileContent("doc.nbs") == saved);
        for (const bool currentState : {false, true}) {
            ASSERT_EQ(save("again.nbs", currentState), SaveOutcome::Saved);
            EXPECT_TRUE(fileContent("again.nbs") == saved) << "current state " << currentState;
        }
    }
}

TEST_F(CurrentDocumentTest, AnOpenOfSomeSectionsOrOfAnExampleStaysUntitled) {
    addBody("Alpha");
    ASSERT_EQ(save("doc.nbs", true), SaveOutcome::Saved);
    const QByteArray saved = fileContent("doc.nbs");

    // The flags stand for bodies, views and parameters, in that order, and an empty value means
    // all three. Leaving out one is enough to make the document untitled.
    const struct {
        const char* name;
        DocumentSections sections;
        bool untitled;
    } cases[] = {{"no views", {true, false, true}, true},
                 {"no bodies", {false, true, true}, true},
                 {"no parameters", {true, true, false}, true},
                 {"everything", {}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.openAnswers = {OpenPanelAnswer{path("doc.nbs"), c.sections}};
        controller->openDocumentFromMenu();
        EXPECT_FALSE(modified());
        EXPECT_EQ(controller->document().isUntitled(), c.untitled);
        EXPECT_EQ(shownTitle(), QString(c.untitled ? "Untitled" : "doc.nbs") + " \u2014 Gravitas");
    }
    // Saving a partial open asks for a name, so the file keeps its other sections.
    dialogs.openAnswers = {OpenPanelAnswer{path("doc.nbs"), {true, false, true}}};
    controller->openDocumentFromMenu();
    addBody("Beta");
    dialogs.saveAnswers = {std::nullopt};
    EXPECT_EQ(controller->saveDocumentFromMenu(), SaveOutcome::Cancelled);
    // The first panel came from the save of doc.nbs at the top, the second from this cancelled
    // Save.
    EXPECT_EQ(dialogs.savePanels, 2);
    EXPECT_EQ(fileContent("doc.nbs"), saved);

    // "Beta" is still unsaved after the cancelled Save, so opening the example asks first.
    dialogs.alertAnswers = {kDontSave};
    controller->openExample(listExamples().first().path);
    EXPECT_TRUE(controller->document().isUntitled());
    // The example is not listed, and the repeated opens of doc.nbs left a single item.
    EXPECT_EQ(recentItems(), QStringList{"doc.nbs"});
}

TEST_F(CurrentDocumentTest, OpenRecentKeepsTenNewestFirstAndDropsMissingFiles) {
    EXPECT_TRUE(recentItems().isEmpty());
    EXPECT_FALSE(recentItem("Clear Menu")->isEnabled());
    // Twelve saves for ten places: doc0 and doc1 drop out, leaving doc11 down to doc2. Opening
    // doc5 then moves it from the middle to the front, and the list stays at ten.
    for (int i = 0; i < 12; ++i) {
        dialogs.saveAnswers = {SavePanelAnswer{path(QString("doc%1.nbs").arg(i)), {}, true}};
        ASSERT_EQ(controller->saveDocumentAs(), SaveOutcome::Saved);
    }
    // Opening an older one moves it to the front, once.
    ASSERT_TRUE(controller->openFile(path("doc5.nbs")));
    EXPECT_EQ(recentItems(),
              (QStringList{"doc5.nbs", "doc11.nbs", "doc10.nbs", "doc9.nbs", "doc8.nbs", "doc7.nbs",
                           "doc6.nbs", "doc4.nbs", "doc3.nbs", "doc2.nbs"}));

    // A file that is gone is reported and dropped; the document stays.
    ASSERT_TRUE(QFile::remove(path("doc9.nbs")));
    // Answers the report of the missing file. The document is unmodified at this point, so no
    // confirmation comes before it.
    dialogs.alertAnswers = {0};
    recentItem("doc9.nbs")->trigger();
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].title, "Open Recent");
    EXPECT_TRUE(dialogs.alerts[0].message.contains(path("doc9.nbs")));
    EXPECT_FALSE(recentItems().contains("doc9.nbs"));
    EXPECT_EQ(controller->document().path(), path("doc5.nbs"));

    // One that exists opens as the current document, after the question when modified.
    addBody("Unsaved");
    dialogs.alertAnswers = {kDontSave};
    recentItem("doc3.nbs")->trigger();
    EXPECT_EQ(dialogs.alerts.size(), 2u);
    EXPECT_EQ(controller->document().path(), path("doc3.nbs"));
    EXPECT_EQ(recentItems().first(), "doc3.nbs");

    // Kept across starts.
    restart();
    EXPECT_EQ(recentItems().first(), "doc3.nbs");
    // Ten items less the dropped doc9; opening doc3 only moved it to the front.
    EXPECT_EQ(recentItems().size(), 9);
    recentItem("Clear Menu")->trigger();
    EXPECT_TRUE(recentItems().isEmpty());
}

TEST_F(CurrentDocumentTest, TheMarkerFollowsUndoBackToCleanAndAClearKeepsUnsavedSteps) {
    QUndoStack* stack = &controller->session().undoStack();
    controller->newBody();
    EXPECT_TRUE(modified());
    stack->undo();
    EXPECT_FALSE(modified());
    stack->redo();
    ASSERT_EQ(save("steps.nbs", false), SaveOutcome::Saved);
    EXPECT_TRUE(stack->isClean());
    EXPECT_FALSE(modified());
    // Undoing past the save is a change from the file; redoing comes back to it.
    stack->undo();
    EXPECT_TRUE(modified());
    stack->redo();
    EXPECT_FALSE(modified());

    // Leaving design mode keeps the design's unsaved step unsaved, though the run's history is
    // in force.
    controller->newBody();
    menus().menuSimEdit->trigger();
    EXPECT_EQ(controller->session().undoStack().count(), 0);
    EXPECT_TRUE(modified());
    ASSERT_EQ(controller->saveDocumentFromMenu(), SaveOutcome::Saved);
    EXPECT_FALSE(modified());
    // An edit outside design mode goes with the state it changed: after Revert to Design the
    // design is the one saved.
    controller->newBody();
    EXPECT_TRUE(modified());
    menus().menuSimRevert->trigger();
    EXPECT_EQ(controller->session().undoStack().count(), 0);
    EXPECT_FALSE(modified());
    // Back in design mode the design's history is in force again, saved.
    menus().menuSimEdit->trigger();
    EXPECT_EQ(&controller->session().undoStack(), stack);
    EXPECT_FALSE(modified());

    // Opening clears the history, and the opened document is saved as it stands.
    controller->newBody();
    dialogs.alertAnswers = {kDontSave};
    recentItem("steps.nbs")->trigger();
    EXPECT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(stack->count(), 0);
    EXPECT_FALSE(modified());

    // New is a step that can be undone: the new document is unmodified, the old state brought
    // back by Undo is modified and untitled, so saving it asks for a name.
    controller->newBody();
    dialogs.alertAnswers = {kDontSave};
    controller->menuNew();
    EXPECT_FALSE(modified());
    stack->undo();
    EXPECT_TRUE(modified());
    EXPECT_TRUE(controller->document().isUntitled());
}
