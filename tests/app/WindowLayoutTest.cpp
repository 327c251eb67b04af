// The first start's windows on the screens users have, in every shipped language: each test
// starts this program again in a child under an X server of that size.
#include "AppFixture.h"

#include "GravitasGLWindowController.h"
#include "HelpWindow.h"
#include "InstallPalettes.h"
#include "MainWindow.h"
#include "MenuItems.h"
#include "PaletteWindows.h"

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>

namespace {
// A widget's place on the screen, its frame included where it is a window.
QRect onScreen(const QWidget* widget) {
    return widget->isWindow() ? widget->frameGeometry()
                              : QRect(widget->mapToGlobal(QPoint()), widget->size());
}

std::string named(const QWidget* widget) {
    return widget->objectName().toStdString();
}
} // namespace

// Run by FirstStartLayout in a child under a screen of the size and language it checks.
TEST(LayoutChild, EveryWindowInsideTheScreenAndNoneOverAnother) {
    if (!std::getenv("GRAVITAS_LAYOUT_CHILD"))
        GTEST_SKIP() << "run by FirstStartLayout.OnSmallAndLargeScreensInEveryLanguage";
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    ScriptedDialogs dialogs;
    Controller controller(dialogs);
    installPalettes(controller);
    ASSERT_TRUE(controller.applicationDidFinishLaunching());
    MainWindow* main = controller.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main, kGenerousTimeoutMs));
    QWidget* splash = controller.splashWindow();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash, kGenerousTimeoutMs));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    using Palette = PaletteWindows::Palette;
    PaletteWindows& palettes = controller.paletteWindows();
    const QWidget* view = controller.viewWindows().main();
    std::vector<const QWidget*> shown = {main, splash, view};
    // Tabs of one group: the one in front shows.
    for (const Palette palette : {Palette::View, Palette::Body, Palette::Simulation})
        EXPECT_TRUE(palettes.visible(palette));
    EXPECT_TRUE(main->tabifiedDockWidgets(palettes.dock(Palette::View))
                    .contains(palettes.dock(Palette::Simulation)));
    shown.push_back(palettes.dock(Palette::Simulation));
    for (const QWidget* widget : shown)
        EXPECT_TRUE(screen.contains(onScreen(widget)))
            << named(widget) << " " << onScreen(widget).x() << "," << onScreen(widget).y() << " "
            << onScreen(widget).width() << "x" << onScreen(widget).height();
    // The palettes, the splash and the view each have a place of their own; the view has room.
    for (std::size_t i = 2; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(onScreen(shown[i]).intersects(onScreen(shown[j])))
                << named(shown[i]) << " and " << named(shown[j]);
    EXPECT_FALSE(onScreen(splash).intersects(onScreen(view)));
    EXPECT_GE(main->mdiArea()->viewport()->width(), view->width());

    // The other palettes, the Graphs and Help open inside the screen; the Graphs at a size that
    // shows its labels whole.
    controller.menus().menuSimOutput->trigger();
    controller.menus().menuUndoHistory->trigger();
    controller.menus().menuGraphsPalette->trigger();
    controller.menus().menuHelpKeys->trigger();
    QDockWidget* graphs = palettes.dock(Palette::Graphs);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graphs, kGenerousTimeoutMs));
    EXPECT_GE(graphs->width(), std::min(860, screen.width() * 9 / 10));
    EXPECT_GE(graphs->height(), std::min(600, screen.height() * 9 / 10));
    for (const QWidget* widget : {static_cast<const QWidget*>(palettes.dock(Palette::Undo)),
                                  static_cast<const QWidget*>(graphs),
                                  static_cast<const QWidget*>(controller.helpWindow())})
        EXPECT_TRUE(screen.contains(onScreen(widget))) << named(widget);

    // A new view stands beside the first where there is room, as on a large screen.
    controller.newView();
    const QWidget* second = controller.viewWindows().main();
    ASSERT_NE(second, view);
    if (screen.width() >= 1920) {
        EXPECT_FALSE(onScreen(second).intersects(onScreen(view)));
    }
    EXPECT_TRUE(onScreen(main->mdiArea()->viewport()).contains(onScreen(second)));
}

TEST(FirstStartLayout, OnSmallAndLargeScreensInEveryLanguage) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is missing";
    for (const char* size : {"1366x768", "1920x1080"})
        for (const char* language : {"en", "de"}) {
            SCOPED_TRACE(std::string(size) + " " + language);
            // The server writes its display number once it takes clients.
            QProcess server;
            server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                                QString(size) + "x24"});
            QByteArray display;
            while (!display.contains('\n') && server.waitForReadyRead(kGenerousTimeoutMs))
                display += server.readAllStandardOutput();
            ASSERT_TRUE(display.contains('\n')) << server.readAllStandardError().toStdString();

            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
            env.insert("GRAVITAS_LAYOUT_CHILD", "1");
            env.insert("GRAVITAS_CHILD_LANGUAGE", language);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=LayoutChild.*"});
            ASSERT_TRUE(child.waitForFinished(4 * kGenerousTimeoutMs));
            const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
            EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
            EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
            server.terminate();
            server.waitForFinished(kGenerousTimeoutMs);
        }
}
