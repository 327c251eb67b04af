/*
 * Checks how the program starts: the OpenGL version it demands, the splash, a document given at
 * start, the command line, its identity and its number format. Some cases use the fixture's
 * running controller or build one of their own, with ScriptedDialogs giving the answers a user
 * would. Command line cases run the real program as a child process and judge its exit code,
 * output and errors. The locale case starts this test binary again, because the locale has to be
 * in the environment before the process begins.
 */
#include "AppFixture.h"
#include "FileOutcomeChecks.h"

#include "AboutText.h"

#include "DocumentPanel.h"
#include "Examples.h"
#include "GLCheck.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "MenuItems.h"
#include "PropertyListFile.h"
#include "RunLoop.h"
#include "SplashWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace gravitas;

TEST(StartUpCheck, OpenGLBelow13IsRefusedWithItsAlert) {
    // The limit lies between 1.2 and 1.3. Version 2.0 guards against comparing the minor number
    // alone: its 0 is below 3, yet it must be accepted.
    const struct {
        const char* name;
        std::optional<GLVersion> version;
        bool ok;
    } cases[] = {{"no context", std::nullopt, false},
                 {"1.2", GLVersion{1, 2}, false},
                 {"1.3", GLVersion{1, 3}, true},
                 {"2.0", GLVersion{2, 0}, true},
                 {"4.5", GLVersion{4, 5}, true}};
    for (const auto& c : cases) {
        // New dialogs for each case, so the number of alerts belongs to that case alone. An answer
        // is queued only where an alert is expected.
        ScriptedDialogs dialogs;
        if (!c.ok)
            dialogs.alertAnswers = {0};
        EXPECT_EQ(checkOpenGLVersion(dialogs, c.version), c.ok) << c.name;
        // Must stop the test on a wrong count, since alerts[0] is read next.
        ASSERT_EQ(dialogs.alerts.size(), c.ok ? 0u : 1u) << c.name;
        if (!c.ok) {
            EXPECT_EQ(dialogs.alerts[0].title, "Unsupported OpenGL Version Detected");
            EXPECT_EQ(dialogs.alerts[0].message,
                      "Sorry, you must be using OpenGL 1.3 or newer to run Gravitas.");
            EXPECT_EQ(dialogs.alerts[0].buttons, QStringList{"OK"});
        }
    }
    // Asks the machine running the tests, so a usable OpenGL context is required here.
    const auto here = probeOpenGLVersion();
    ASSERT_TRUE(here.has_value());
    EXPECT_GE(here->major, 1);
}

// Follows the splash from its first appearance, through a document that enlarges the view, to the
// click that closes it.
TEST_F(AppTest, StartUpShowsTheSplashInFrontUntilClicked) {
    QWidget* splash = controller->splashWindow();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash, kGenerousTimeoutMs));
    // The picture, and below it the line of examples and the box not to show it again.
    EXPECT_EQ(splash->width(), 620);
    EXPECT_GT(splash->height(), 168 + 40);
    // Beside the view, not over it.
    const QRect screen = splash->screen()->availableGeometry();
    // The frame geometry includes the title bar and borders, which must stay on the screen too.
    EXPECT_TRUE(screen.contains(splash->frameGeometry()));
    const GravitasGLWindowController* view = mainWindow();
    // The view sits inside the main window, so its own position is relative to its parent.
    // mapToGlobal() brings it into the screen coordinates that the splash uses.
    EXPECT_FALSE(
        splash->frameGeometry().intersects(QRect(view->mapToGlobal(QPoint()), view->size())));
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(controller->viewWindows().all().size(), 1);
    ASSERT_NE(controller->mainWindow()->windowHandle(), nullptr);
    EXPECT_EQ(controller->mainWindow()->windowHandle()->title(), "Untitled — Gravitas");
    EXPECT_FALSE(splash->grab().toImage().isNull());
    // It belongs to the main window: kept in front of it, behind an alert.
    ASSERT_NE(splash->windowHandle(), nullptr);
    // The transient parent is what tells the window system to keep the splash above the main
    // window.
    EXPECT_EQ(splash->windowHandle()->transientParent(), controller->mainWindow()->windowHandle());

    // A document opened while it shows (as one named at start) brings a larger view: the splash
    // moves off it.
    const QList<Example> examples = listExamples();
    const auto solar = std::find_if(examples.begin(), examples.end(),
                                    [](const Example& e) { return e.title == "Solar System"; });
    ASSERT_NE(solar, examples.end());
    ASSERT_TRUE(controller->openFile(solar->path));
    // Fetched again, as opening the document may have replaced the view looked at before.
    view = mainWindow();
    ASSERT_TRUE(splash->isVisible());
    EXPECT_FALSE(
        splash->frameGeometry().intersects(QRect(view->mapToGlobal(QPoint()), view->size())));
    EXPECT_TRUE(screen.contains(splash->frameGeometry()));

    // The click may hide the splash or delete it. QPointer turns null on deletion, so the wait
    // below accepts either without touching a dead widget.
    QPointer<QWidget> alive = splash;
    QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
    ASSERT_TRUE(waitFor([&] { return !alive || !alive->isVisible(); }));
}

// "Don't show at start" is the preference; with it off the next start shows no splash, and the
// Preferences bring it back.
TEST_F(AppTest, TheSplashCanBeKeptFromShowingAtStart) {
    auto* dontShow = controller->splashWindow()->findChild<QCheckBox*>("splashDontShow");
    ASSERT_NE(dontShow, nullptr);
    dontShow->click();
    // The choice is stored by the click itself; the splash need not be closed first.
    EXPECT_FALSE(controller->settings().preferences().showSplash);
    restart();
    EXPECT_EQ(controller->splashWindow(), nullptr);
    // Starts from the current preferences, so that the answer given to the dialog changes the
    // splash setting and nothing else.
    Preferences shown = controller->settings().preferences();
    shown.showSplash = true;
    dialogs.preferencesAnswers.push_back(shown);
    menus().menuPreferences->trigger();
    restart();
    EXPECT_NE(controller->splashWindow(), nullptr);
}

namespace {
// Counts, for every paint event a viewport gets, the bodies the world holds then.
class ViewportPaints : public QObject {
public:
    // The filter sits on the application rather than on a viewport, so it also sees viewports
    // created later, during the start.
    explicit ViewportPaints(const World& world) : world_(world) { qApp->installEventFilter(this); }
    ~ViewportPaints() override { qApp->removeEventFilter(this); }
    std::vector<int> bodies;

protected:
    // Runs before the widget handles the event, so the count is that of the frame about to be
    // drawn. Returning false lets the paint go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<GravitasGL*>(watched))
            bodies.push_back(world_.bodies->getCount());
        return false;
    }

private:
    const World& world_;
};
} // namespace

// The first frame a view shows after a start with a document is the document's: no view is
// drawn before its bodies are in, and the splash stands beside the document's view. A document
// that cannot be opened leaves the new simulation of a start without one.
TEST(StartUpWithDocument, NoViewIsDrawnBeforeTheDocumentIsIn) {
    const QList<Example> examples = listExamples();
    const auto solar = std::find_if(examples.begin(), examples.end(),
                                    [](const Example& e) { return e.title == "Solar System"; });
    ASSERT_NE(solar, examples.end());
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const struct {
        const char* name;
        // A full path in both cases; the second names a file that is never created in the
        // temporary folder.
        QString document;
        bool opens;
    } cases[] = {{"a document", solar->path, true},
                 {"a document that cannot be read", temp.filePath("missing.nbs"), false}};
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own configuration folder, so neither the user's settings nor those of
        // the previous case influence the start.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp.filePath(c.name)));
        ScriptedDialogs dialogs;
        if (!c.opens)
            dialogs.alertAnswers = {0};
        auto controller = std::make_unique<Controller>(dialogs);
        // Must exist before the launch call below. Installed later, it could miss the early empty
        // frame that this test is looking for.
        const ViewportPaints paints(controller->session().world());
        ASSERT_TRUE(controller->applicationDidFinishLaunching(c.document));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->mainWindow(), kGenerousTimeoutMs));
        GravitasGL* viewport = controller->viewWindows().mainViewport();
        ASSERT_NE(viewport, nullptr);
        // An exposed window need not have drawn yet. The counts and the picture below mean
        // something only after a first frame.
        ASSERT_TRUE(waitFor([&] { return viewport->isValid() && viewport->frameCount() > 0; }));
        QWidget* splash = controller->splashWindow();
        ASSERT_NE(splash, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(splash, kGenerousTimeoutMs));

        const World& world = controller->session().world();
        const QString title = controller->mainWindow()->windowHandle()->title();
        if (c.opens) {
            EXPECT_TRUE(dialogs.alerts.empty());
            EXPECT_EQ(title, "Solar System.nbs — Gravitas");
            ASSERT_GT(world.bodies->getCount(), 0);
            // std::all_of is true for an empty range, so without this check the next one would
            // pass even if no paint had been seen.
            ASSERT_FALSE(paints.bodies.empty());
            // One frame drawn before the document was in would have recorded 0 and failed here.
            EXPECT_TRUE(std::all_of(paints.bodies.begin(), paints.bodies.end(),
                                    [&](int n) { return n == world.bodies->getCount(); }));
            // The bodies lit in the picture the view shows.
            const QImage picture = viewport->currentPicture();
            // Reads the picture as 32-bit pixels, hence the size in bytes divided by 4, and counts
            // those with a grey value above 64. More than 20 of them show that something was drawn
            // on the dark ground.
            EXPECT_GT(std::count_if(reinterpret_cast<const QRgb*>(picture.constBits()),
                                    reinterpret_cast<const QRgb*>(picture.constBits()) +
                                        picture.sizeInBytes() / 4,
                                    [](QRgb pixel) { return qGray(pixel) > 64; }),
                      20);
        } else {
            ASSERT_EQ(dialogs.alerts.size(), 1u);
            EXPECT_EQ(dialogs.alerts[0].title, "Open Failed");
            EXPECT_EQ(title, "Untitled — Gravitas");
            // The failed document must leave an empty, untitled simulation after its one alert,
            // not a start without a window.
            EXPECT_EQ(world.bodies->getCount(), 0);
        }
        EXPECT_EQ(controller->viewWindows().all().size(), 1);
        const GravitasGLWindowController* view = controller->viewWindows().main();
        EXPECT_FALSE(
            splash->frameGeometry().intersects(QRect(view->mapToGlobal(QPoint()), view->size())));
        // The controller goes first, then the widgets it left for deferred deletion. Otherwise
        // windows of this case could still be open during the next.
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qputenv("XDG_CONFIG_HOME", configHome);
}

// Tries placeBeside() with a splash of 400 by 200 on an area of 1000 by 700. The places found keep
// a gap of 12 between the view and the splash.
TEST(SplashPlace, BesideTheViewWhereThereIsRoomElseInTheCorner) {
    const QRect area(0, 0, 1000, 700);
    const QSize splash(400, 200);
    // Right of the first view, x is 500 + 12 = 512 and the splash ends at 912; below would fit as
    // well, so right is preferred. Left gives 500 - 12 - 400 = 88, and above gives 300 - 12 - 200
    // = 88. In the slid case y = 600 would end at 800, so it is pulled up to 500. With no room,
    // the bottom right corner is 1000 - 400 and 700 - 200.
    const struct {
        const char* name;
        QRect view;
        QPoint place;
    } cases[] = {{"right of it", {0, 0, 500, 400}, {512, 0}},
                 {"below it", {0, 0, 700, 400}, {0, 412}},
                 {"left of it", {500, 0, 500, 700}, {88, 0}},
                 {"above it", {0, 300, 1000, 400}, {0, 88}},
                 {"slid to stay inside", {0, 600, 500, 100}, {512, 500}},
                 {"nowhere: the corner", {0, 0, 1000, 700}, {600, 500}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint place = SplashWindow::placeBeside(splash, c.view, area);
        EXPECT_EQ(place, c.place);
    }
}

TEST(DocumentPanels, AccessoriesStartSwitchedOnAndSavingAddsTheExtension) {
    DocumentPanel open(DocumentPanel::Mode::Open, nullptr);
    EXPECT_EQ(open.bodiesBox()->text(), "Load body states");
    EXPECT_EQ(open.simBox()->text(), "Load simulation parameters");
    EXPECT_EQ(open.viewsBox()->text(), "Load view states");
    // The choice between design and current state exists only when saving, so callers get null
    // from a panel for opening.
    EXPECT_EQ(open.statePopUp(), nullptr);

    DocumentPanel save(DocumentPanel::Mode::Save, nullptr);
    EXPECT_EQ(save.windowTitle(), "Save Datafile");
    for (QCheckBox* box : {save.bodiesBox(), save.simBox(), save.viewsBox()})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_EQ(save.bodiesBox()->text(), "Save body states");
    ASSERT_EQ(save.statePopUp()->count(), 2);
    EXPECT_EQ(save.statePopUp()->itemText(0), "Save design state");
    EXPECT_EQ(save.statePopUp()->itemText(1), "Save current state");
    EXPECT_EQ(save.statePopUp()->currentIndex(), 0);

    // Each box chooses its own section.
    open.simBox()->setChecked(false);
    EXPECT_TRUE(open.sections().bodies);
    EXPECT_FALSE(open.sections().sim);
    EXPECT_TRUE(open.sections().views);
    // The opposite pattern to the one above: here the simulation box stays on and the other two go
    // off. Together they would reveal two boxes wired to each other's section.
    save.bodiesBox()->setChecked(false);
    save.viewsBox()->setChecked(false);
    EXPECT_FALSE(save.sections().bodies);
    EXPECT_TRUE(save.sections().sim);
    EXPECT_FALSE(save.sections().views);

    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"a", "a.nbs"}, {"a.nbs", "a.nbs"}, {"a.NBS", "a.NBS"}, {"a.txt", "a.txt.nbs"}};
    // The comparison ignores case, so "a.NBS" stays as typed. A different extension is kept and
    // the required one added after it: "a.txt" becomes "a.txt.nbs".
    for (const auto& c : cases)
        EXPECT_EQ(withRequiredExtension(c.in, "nbs"), c.out) << c.in;
    // The last argument lists further accepted extensions, so "TIF" is enough although "tiff" is
    // required.
    EXPECT_EQ(withRequiredExtension("p.TIF", "tiff", {"tif"}), "p.TIF");
}

namespace {
// Output and errors are kept apart because the tests demand that one of them is empty.
struct Outcome {
    int code = -1;
    QByteArray out, err;
};

// The environment without a display; with `display`, DISPLAY names that one.
QProcessEnvironment withoutDisplay(const char* display = nullptr) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing DISPLAY alone would not do: Qt could still reach a Wayland display or take a
    // platform named in QT_QPA_PLATFORM, such as offscreen.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(variable);
    if (display)
        env.insert("DISPLAY", display);
    return env;
}

// Runs the program to its end.
Outcome runProgram(const QStringList& args,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(GRAVITAS_EXECUTABLE, args);
    // EXPECT rather than ASSERT, since the fatal kind can only be used in functions returning
    // void. The arguments are printed to tell which run failed.
    EXPECT_TRUE(p.waitForFinished(kGenerousTimeoutMs)) << args.join(' ').toStdString();
    // The exit code means something only after a normal exit, so a crash is reported here and not
    // mistaken for a result.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << args.join(' ').toStdString();
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}
} // namespace

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
    const struct {
        QStringList args;
        QByteArray start;
    } cases[] = {{{"--help"}, "Usage: gravitas"},
                 {{"-h", "doc.nbs"}, "Usage: gravitas"},
                 {{"--version"}, "gravitas " GRAVITAS_VERSION "\n"}};
    for (const auto& c : cases) {
        // Without any display variable, these options must be answered before the program tries to
        // open a display.
        const Outcome r = runProgram(c.args, withoutDisplay());
        const std::string name = c.args.join(' ').toStdString();
        EXPECT_EQ(r.code, 0) << name;
        EXPECT_TRUE(r.out.startsWith(c.start)) << name << ": " << r.out.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << name << ": " << r.err.toStdString();
    }
    EXPECT_EQ(runProgram({"--version"}).out, "gravitas " GRAVITAS_VERSION "\n");
    EXPECT_TRUE(runProgram({"--help"}).out.contains("--version"));
}

TEST(CommandLine, UnknownOptionsAreBadUsage) {
    const Outcome r = runProgram({"--frobnicate", "doc.nbs"});
    // Bad usage ends with 2, distinct from the 1 given when there is no display.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("unknown option '--frobnicate'")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

TEST(CommandLine, OfSeveralDocumentsTheFirstOpensAndTheOthersAreReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath("first.nbs");
    // A small but valid property list is enough for the first document; the other two names need
    // not exist, as they are only reported.
    Dictionary dict;
    dict.set("World name", std::string("First"));
    ASSERT_TRUE(succeeded(writePropertyListFile(first.toStdString(), dict)));

    // The program then waits on its alert about the others: read the report, then end it.
    QProcess p;
    // waitForReadyRead() watches the current read channel only. Left on standard output, it would
    // not wake for the report.
    p.setReadChannel(QProcess::StandardError);
    p.start(GRAVITAS_EXECUTABLE, {first, "second.nbs", "third.nbs"});
    const QByteArray report = "gravitas: Gravitas holds one document at a time. Not opened: "
                              "second.nbs, third.nbs\n";
    QByteArray err;
    // The report may arrive in pieces, so they are collected until it is complete. The loop also
    // ends when the program exits or stays silent for 30 seconds.
    while (!err.contains(report) && p.waitForReadyRead(30000))
        err += p.readAllStandardError();
    p.kill();
    p.waitForFinished(20000);
    EXPECT_TRUE(err.contains(report)) << err.toStdString();
}

TEST(Identity, OneApplicationIdTheVersionAndTheIconAtEverySize) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.gravitas.Gravitas");
    EXPECT_EQ(QCoreApplication::organizationName(), "Gravitas");
    EXPECT_EQ(QCoreApplication::applicationName(), "Gravitas");
    EXPECT_EQ(QCoreApplication::applicationVersion(), GRAVITAS_VERSION);
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    // Each size must be available exactly; a larger picture that could be scaled down does not
    // count.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;

    const QString about = aboutText();
    EXPECT_TRUE(about.contains("Gravitas " GRAVITAS_VERSION)) << about.toStdString();
    EXPECT_TRUE(about.contains("GPL-3.0-or-later")) << about.toStdString();
    // The search respects case, so "libtiff " matches the line with the version, while the
    // capitals refused below would come from the library's banner.
    for (const char* library : {"Qt ", "OpenGL", "GLU", "FFmpeg", "libtiff ", "expat", "libcsv"})
        EXPECT_TRUE(about.contains(library)) << library;
    // A version number, not libtiff's banner of several lines.
    EXPECT_FALSE(about.contains("LIBTIFF")) << about.toStdString();
    EXPECT_FALSE(about.contains("Copyright")) << about.toStdString();
}

TEST(CommandLine, WithoutADisplayOneLineSaysSo) {
    const struct {
        const char* name;
        // The third case leaves the variable unset and names the display by option, which must
        // then appear in the message.
        const char* display; // null: not set
        QStringList args;
        QByteArray reason;
    } cases[] = {
        {"not set", nullptr, {}, "DISPLAY is not set"},
        {"unreachable", ":4711", {"doc.nbs"}, "the X display :4711 cannot be reached"},
        {"unreachable by option",
         nullptr,
         {"-display", ":4712"},
         "the X display :4712 cannot be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = runProgram(c.args, withoutDisplay(c.display));
        EXPECT_EQ(r.code, 1);
        // Compared in full, so further lines from Qt or the X library would fail the test as well.
        EXPECT_EQ(r.err, "gravitas: no graphical display (" + c.reason +
                             "). For runs without a display use gravitas-run.\n");
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Run by CommaDecimalDesktop in a child process whose desktop locale writes "0,5".
TEST(LocaleChild, NumbersStayInTheCLocale) {
    // In an ordinary run of all tests the German locale is not set up, so the case skips itself
    // unless its parent has set this variable.
    if (!std::getenv("GRAVITAS_LOCALE_CHILD"))
        GTEST_SKIP() << "run by LocaleTest.CommaDecimalDesktop";
    // A null locale only asks for the current one. If the German locale were not in force, the
    // checks below would pass without proving anything.
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::string(ctype).find("de_DE"), std::string::npos) << ctype;
    char text[32];
    // printf and strtod follow LC_NUMERIC, which has to remain "C". Under German rules the text
    // would be "0,5", and reading "0.25" would stop at the point and give 0.
    std::snprintf(text, sizeof text, "%g", 0.5);
    EXPECT_STREQ(text, "0.5");
    EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);

    ScriptedDialogs dialogs;
    Controller controller(dialogs);
    ASSERT_TRUE(controller.applicationDidFinishLaunching());
    controller.session().world().timeStep = 0.5;
    controller.session().runLoop().setWorldSpeed(2.5f);
    Dictionary saved;
    controller.saveCurrentStateToDict(saved, true, true, true);
    const auto text2 = propertyListText(saved);
    // Checks the written form by itself, as a comma used in both writing and reading would survive
    // the round trip unnoticed.
    EXPECT_NE(text2.find("<real>0.5</real>"), std::string::npos);
    const auto read = parsePropertyList(text2, "memory");
    ASSERT_TRUE(succeeded(read.outcome));
    // Loaded back over the running state, so a number misread on the way would replace the right
    // one and show up below.
    controller.loadToCurrentStateFromDict(read.dictionary, true, true, true);
    EXPECT_EQ(controller.session().world().timeStep, 0.5);
    EXPECT_EQ(controller.session().world().msPerUpdate, 2.5f);
}

TEST(LocaleTest, CommaDecimalDesktop) {
    // The locale is built here in a temporary folder, so the machine need not have German
    // installed. Without the tool the test is skipped, not failed.
    const QString localedef = QStandardPaths::findExecutable("localedef");
    if (localedef.isEmpty())
        GTEST_SKIP() << "localedef is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess def;
    def.start(localedef, {"-i", "de_DE", "-f", "UTF-8", dir.filePath("de_DE.UTF-8")});
    def.waitForFinished(60000);
    // localedef returns 1 when it gave warnings but still wrote the locale; only higher codes mean
    // there is nothing to use.
    if (def.exitStatus() != QProcess::NormalExit || def.exitCode() > 1)
        GTEST_SKIP() << "localedef failed: " << def.readAllStandardError().toStdString();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LOCPATH makes the C library look for locales in the temporary folder, and LC_ALL takes
    // precedence over LANG and the other LC_ variables of the caller.
    env.insert("LOCPATH", dir.path());
    env.insert("LC_ALL", "de_DE.UTF-8");
    env.insert("GRAVITAS_LOCALE_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=LocaleChild.NumbersStayInTheCLocale"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A skipped test or a filter that matches nothing also exits with 0. Only this line proves
    // that the child test really ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
