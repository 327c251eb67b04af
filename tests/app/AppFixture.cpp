/*
 * Lets tests drive the whole application without a person at the dialogs. ScriptedDialogs answers
 * each request from a queue the test filled beforehand, and AppTest builds a Controller on top of
 * it, with settings kept in a test folder. A request with an empty queue records a test failure
 * and returns a fallback, so the test goes on instead of waiting for input. Answers are used up in
 * the order they were queued, one queue for each kind of dialog.
 */
#include "AppFixture.h"

#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "View.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPrinter>
#include <QSettings>
#include <QTest>
#include <QWidget>

using namespace gravitas;

int ScriptedDialogs::alert(const QString& title, const QString& message,
                           const QStringList& buttons) {
    // Recorded before the queue is checked, so an unexpected alert can be inspected too.
    alerts.push_back({title, message, buttons});
    if (alertAnswers.empty()) {
        ADD_FAILURE() << "unexpected alert: " << title.toStdString() << ": "
                      << message.toStdString();
        // The fallback is the index of the last button, for example 2 of three; with no buttons it
        // is -1.
        return int(buttons.size()) - 1;
    }
    const int answer = alertAnswers.front();
    alertAnswers.pop_front();
    return answer;
}

std::optional<OpenPanelAnswer> ScriptedDialogs::openDocumentPanel() {
    ++openPanels;
    if (openAnswers.empty()) {
        ADD_FAILURE() << "unexpected open panel";
        return std::nullopt;
    }
    // Copied out before the pop, which destroys the queued element.
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::optional<SavePanelAnswer> ScriptedDialogs::saveDocumentPanel() {
    ++savePanels;
    if (saveAnswers.empty()) {
        ADD_FAILURE() << "unexpected save panel";
        // An empty optional is also what a test queues to play a cancelled panel, so after the
        // recorded failure the caller sees a cancel.
        return std::nullopt;
    }
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::saveFilePanel(const QString& title, const QString&,
                                                      const QStringList&, const QStringList&,
                                                      FileKind) {
    filePanelTitles.push_back(title);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected save panel " << title.toStdString();
        return std::nullopt;
    }
    std::optional<QString> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

// Unlike saveFilePanel and folderPanel, this leaves no title in filePanelTitles; the title shows
// up only in the failure message.
std::optional<QString> ScriptedDialogs::openFilePanel(const QString& title, const QString&) {
    if (openFileAnswers.empty()) {
        ADD_FAILURE() << "unexpected open panel " << title.toStdString();
        return std::nullopt;
    }
    std::optional<QString> answer = openFileAnswers.front();
    openFileAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::printDialog(QPrinter& printer) {
    if (printAnswers.empty()) {
        ADD_FAILURE() << "unexpected print dialogue";
        return false;
    }
    const std::optional<QString> pdf = printAnswers.front();
    printAnswers.pop_front();
    // A queued empty optional plays the user cancelling, and the printer is left untouched.
    if (!pdf)
        return false;
    // Printing goes to a PDF file at the queued path, so a test needs no real printer and can
    // examine the result.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*pdf);
    return true;
}

std::optional<Preferences> ScriptedDialogs::preferencesDialog(const Preferences& current) {
    // Keeps the values the dialogue was opened with, so a test can check what the user would have
    // seen.
    preferencesShown.push_back(current);
    if (preferencesAnswers.empty()) {
        ADD_FAILURE() << "unexpected preferences dialogue";
        return std::nullopt;
    }
    const std::optional<Preferences> answer = preferencesAnswers.front();
    preferencesAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::folderPanel(const QString& title) {
    // Shares its list with saveFilePanel, so the titles of both kinds appear there in call order.
    filePanelTitles.push_back(title);
    if (folderAnswers.empty()) {
        ADD_FAILURE() << "unexpected folder panel " << title.toStdString();
        return std::nullopt;
    }
    std::optional<QString> answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

std::optional<int> ScriptedDialogs::chooseItem(const QString& title, const QString&,
                                               const QStringList& items, int current) {
    // The offered items and the preselected index are kept along with the title; the answer is an
    // index into those items.
    choices.push_back({title, items, current});
    if (choiceAnswers.empty()) {
        ADD_FAILURE() << "unexpected choice " << title.toStdString();
        return std::nullopt;
    }
    const std::optional<int> answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
}

void AppTest::SetUp() {
    ASSERT_TRUE(temp.isValid());
    // Has to come before the controller exists, because settings objects opened earlier would keep
    // using the user's own location.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder());
    controller = std::make_unique<Controller>(dialogs);
    controller->setPalettes(palettes.hooks());
    ASSERT_TRUE(controller->applicationDidFinishLaunching());
    // A launch that raised an alert ends the set-up here, so tests start with an empty alert
    // record.
    ASSERT_TRUE(dialogs.alerts.empty());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->mainWindow(), kGenerousTimeoutMs));
    // An exposed window does not yet mean that its viewport is ready for drawing, so that is
    // waited for separately.
    ASSERT_TRUE(waitFor([this] { return controller->mainViewport()->isValid(); }));
    // Start-up ends with the splash in front and active: a test's own activation must not race it.
    QWidget* splash = controller->splashWindow();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(splash, kGenerousTimeoutMs));
}

// Plays quitting and launching again within one test. The settings folder and the dialog queues
// survive, so the new controller finds what the old one stored, and unused answers stay queued.
void AppTest::restart() {
    // Destroyed first: assigning the new controller directly would build it while the old one was
    // still alive.
    controller.reset();
    // No event loop runs between the two launches, so deletions requested with deleteLater must be
    // flushed by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    controller = std::make_unique<Controller>(dialogs);
    controller->setPalettes(palettes.hooks());
    ASSERT_TRUE(controller->applicationDidFinishLaunching());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->mainWindow(), kGenerousTimeoutMs));
}

void AppTest::TearDown() {
    controller.reset();
    // Deferred deletions of closed windows. Closing one window may delete others: hold them
    // through guarded pointers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pointers turn null when their widget is destroyed, which the loop below tests before
    // each close.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows.emplace_back(window);
    for (const QPointer<QWidget>& window : windows)
        if (window)
            window->close();
    // Closing may itself have scheduled deletions; flushing them keeps leftover windows out of the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

View& AppTest::mainView() {
    EXPECT_NE(controller->mainView(), nullptr);
    return *controller->mainView();
}

void AppTest::leaveDesignMode() {
    // Must be called while editing. A failed assertion leaves only this helper, not the test that
    // called it.
    ASSERT_TRUE(controller->editing());
    controller->edit();
    ASSERT_FALSE(controller->editing());
}

// The world owns the body, so the reference is valid only until the body is deleted or merged
// away. Velocity and the other fields keep the values createBody gave them.
Body& AppTest::addBody(const char* name, Vector position, double mass) {
    Body* body = world().createBody();
    controller->worldRenameBody(*body, name);
    body->position = position;
    body->mass = mass;
    // Made past the commands and their undo steps: the document is told it changed.
    controller->modifiedState().noteChange();
    return *body;
}

QStringList AppTest::bodyListTitles() {
    QStringList titles;
    // Reads the UTF-8 bytes stored as the item's data, not the text it displays.
    for (QAction* item : controller->bodyListItems())
        titles << QString::fromUtf8(item->data().toByteArray());
    return titles;
}

SaveOutcome AppTest::save(const QString& file, bool currentState, DocumentSections sections) {
    // Queued at the back and before the save starts: the panel takes the front answer, so any left
    // over from earlier would be used in place of this one.
    dialogs.saveAnswers.push_back(SavePanelAnswer{path(file), sections, currentState});
    return controller->saveDocumentAs();
}
