/*
 * Runs a whole Controller for each test, with dialogs answered from a queue and the configuration
 * folder redirected. SetUp points XDG_CONFIG_HOME at the test's settings folder before the
 * controller is built, and TearDown restores the old value once it is destroyed. In between,
 * restart replaces the controller but keeps the dialogs, palettes and settings folder, so a test
 * can look at what outlasts a run. The remaining helpers work through the live controller or read
 * back files.
 */
#include "AppFixture.h"

#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "View.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QWidget>

using namespace gravitas;

void AppTest::SetUp() {
    ASSERT_TRUE(temp.isValid());
    runConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsFolder()));
    controller = std::make_unique<Controller>(dialogs);
    controller->setPalettes(palettes.hooks());
    ASSERT_TRUE(controller->applicationDidFinishLaunching());
    ASSERT_TRUE(dialogs.alerts.empty());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->mainWindow(), kGenerousTimeoutMs));
    // An exposed window does not by itself mean a valid viewport, so that is awaited separately.
    ASSERT_TRUE(waitFor([this] { return controller->viewWindows().mainViewport()->isValid(); }));
    // Start-up ends with the splash in front and active: a test's own activation must not race it.
    QWidget* splash = controller->splashWindow();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(splash, kGenerousTimeoutMs));
}

void AppTest::restart() {
    // Reset explicitly: assignment alone would build the new controller while the old one still
    // existed.
    controller.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    controller = std::make_unique<Controller>(dialogs);
    controller->setPalettes(palettes.hooks());
    ASSERT_TRUE(controller->applicationDidFinishLaunching());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->mainWindow(), kGenerousTimeoutMs));
}

void AppTest::TearDown() {
    controller.reset();
    qputenv("XDG_CONFIG_HOME", runConfigHome);
    // Deferred deletions of closed windows. Closing one window may delete others: hold them
    // through guarded pointers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows.emplace_back(window);
    for (const QPointer<QWidget>& window : windows)
        if (window)
            window->close();
    // Sends the deletions that closing has just queued, so none is left for the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

View& AppTest::mainView() {
    EXPECT_NE(controller->session().mainView(), nullptr);
    return *controller->session().mainView();
}

void AppTest::leaveDesignMode() {
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_TRUE(controller->session().editing());
    controller->edit();
    ASSERT_FALSE(controller->session().editing());
}

Body& AppTest::addBody(const char* name, Vector position, double mass) {
    Body* body = world().createBody();
    controller->session().renameBody(*body, name);
    body->position = position;
    body->mass = mass;
    // Made past the commands and their undo steps: the document is told it changed.
    controller->modifiedState().noteChange();
    return *body;
}

// Reads each action's data, held as UTF-8 bytes, rather than its displayed text.
QStringList AppTest::bodyListTitles() {
    QStringList titles;
    for (QAction* item : controller->bodyListItems())
        titles << QString::fromUtf8(item->data().toByteArray());
    return titles;
}

// A file that cannot be opened fails the test without stopping it and yields empty content.
QByteArray AppTest::fileContent(const QString& name) const {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

SaveOutcome AppTest::save(const QString& file, bool currentState, DocumentSections sections) {
    // Queued before the call, since the save panel's answer is taken during it.
    dialogs.saveAnswers.push_back(SavePanelAnswer{path(file), sections, currentState});
    return controller->saveDocumentAs();
}
