/*
 * Exercises what survives from one run to the next and how the program copes with a settings file
 * it cannot use. The AppTest cases change layout or preferences through the fixture's controller,
 * call restart() and compare the new run with the old. The other cases build Settings,
 * PreferencesDialog, DocumentPanel or ModifiedState on their own. Where a message on standard
 * error is expected, the capture begins before the settings are opened, since the report comes
 * while that happens. A refused file must stay as it was on disk while the session works from
 * memory.
 */
#include "AppFixture.h"

#include "DocumentPanel.h"
#include "MainWindow.h"
#include "ModifiedState.h"
#include "NoNewThreads.h"
#include "PreferencesDialog.h"
#include "Settings.h"
#include "WorkerPool.h"

#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>

#include <sys/stat.h>

using namespace gravitas;

namespace {
// The defaulted comparison lets one EXPECT_EQ check four palettes together. The graphs palette is
// not among them, so the layout test asks for it separately.
struct Shown {
    bool sim, view, body, text;
    bool operator==(const Shown&) const = default;
};

// The values fill Shown by position. All four are bool, so a changed order here or in the struct
// would still compile and quietly compare the wrong palettes.
Shown shownPalettes(const Controller& c) {
    return {c.paletteWindows().visible(PaletteWindows::Palette::Simulation),
            c.paletteWindows().visible(PaletteWindows::Palette::View),
            c.paletteWindows().visible(PaletteWindows::Palette::Body),
            c.paletteWindows().visible(PaletteWindows::Palette::Text)};
}

// Wholly inside a screen's usable area.
bool onAScreen(const QWidget* window) {
    // screenAt() returns null when the centre lies on no screen, as for a window left at (30000,
    // 20000). That counts as not on a screen.
    const QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    return screen && screen->availableGeometry().contains(window->geometry());
}

// A step that changes nothing: the stack's clean state is what is tested.
class Step : public QUndoCommand {
public:
    // QUndoStack::push() calls redo() at once and takes ownership, which is why the test creates
    // steps with new and does not delete them.
    void undo() override {}
    void redo() override {}
};
} // namespace

// Gives windows and palettes places and visibilities that differ from a first start, closes the
// main window and looks for them after a restart. Reachable places must come back exactly; the two
// unreachable ones must be moved onto a screen.
TEST_F(AppTest, TheWindowLayoutIsKeptAcrossStarts) {
    const Shown firstStart{true, true, true, false};
    EXPECT_EQ(shownPalettes(*controller), firstStart);

    MainWindow* main = controller->mainWindow();
    const QRect geometry(60, 70, 900, 640);
    main->setGeometry(geometry);
    // The window system may apply a geometry later than the call. Closing before it has arrived
    // could store the old one, so each move in this test is waited for.
    ASSERT_TRUE(waitFor([&] { return main->geometry() == geometry; }));
    // From {true, true, true, false} the two toggles lead to {true, true, false, true}: body
    // hidden, text shown. That is the set expected after the restart.
    controller->paletteWindows().toggle(PaletteWindows::Palette::Body);
    controller->paletteWindows().toggle(PaletteWindows::Palette::Text);
    QDockWidget* sim = controller->paletteWindows().dock(PaletteWindows::Palette::Simulation);
    sim->setFloating(true);
    sim->move(300, 200);
    ASSERT_TRUE(waitFor([&] { return sim->pos() == QPoint(300, 200); }));
    // A place on a screen that will be gone at the next start, and one partly beyond the edge of
    // a screen that became smaller.
    QDockWidget* view = controller->paletteWindows().dock(PaletteWindows::Palette::View);
    view->setFloating(true);
    view->move(30000, 20000);
    ASSERT_TRUE(waitFor([&] { return view->pos() == QPoint(30000, 20000); }));
    menus().menuGraphsPalette->trigger();
    QDockWidget* graphs = controller->paletteWindows().dock(PaletteWindows::Palette::Graphs);
    const QRect screen = graphs->screen()->availableGeometry();
    // On an available area of 1920 by 1080 at the origin, bottomRight() is (1919, 1079) and this
    // gives (1819, 999). Only 101 columns and 81 rows remain there, so a larger palette runs over
    // the edge.
    const QPoint beyond = screen.bottomRight() - QPoint(100, 80);
    graphs->move(beyond);
    ASSERT_TRUE(waitFor([&] { return graphs->pos() == beyond; }));
    // Quitting keeps the layout.
    EXPECT_TRUE(main->close());

    restart();
    // Windows and docks are asked for anew after a restart, because the pointers taken earlier
    // belong to the previous run.
    main = controller->mainWindow();
    EXPECT_TRUE(waitFor([&] { return main->geometry() == geometry; }))
        << main->geometry().x() << "," << main->geometry().y();
    EXPECT_EQ(shownPalettes(*controller), (Shown{true, true, false, true}));
    EXPECT_TRUE(controller->paletteWindows().visible(PaletteWindows::Palette::Graphs));
    EXPECT_TRUE(waitFor([&] {
        return controller->paletteWindows().dock(PaletteWindows::Palette::Simulation)->pos() ==
               QPoint(300, 200);
    }));
    // The exact place is not compared here, since it depends on the screen; what counts is that
    // the palette can be reached.
    EXPECT_TRUE(waitFor([&] {
        return onAScreen(controller->paletteWindows().dock(PaletteWindows::Palette::View));
    }));
    EXPECT_TRUE(waitFor([&] {
        return onAScreen(controller->paletteWindows().dock(PaletteWindows::Palette::Graphs));
    }));
    // Docked with the view palette floating: the text palette is the group's one tab.
    EXPECT_TRUE(controller->paletteWindows().dock(PaletteWindows::Palette::Text)->isVisible());
    EXPECT_FALSE(controller->paletteWindows().dock(PaletteWindows::Palette::Body)->isVisible());
}

TEST_F(AppTest, AnUnreadableOrWronglyTypedSettingsFileGivesTheDefaults) {
    // Hiding the body palette makes the saved layout differ from the defaults, so the palettes
    // expected below cannot come from this earlier state. Saving also creates the file that the
    // cases then overwrite.
    controller->paletteWindows().toggle(PaletteWindows::Palette::Body);
    controller->saveWindowLayout();
    const QString file = controller->settings().fileName();
    ASSERT_TRUE(QFile::exists(file));
    // The two kinds of damage are treated differently. A file that cannot be parsed is reported,
    // while one that parses but holds unusable values, such as "many" for a number of threads,
    // falls back to the defaults without that message.
    const struct {
        const char* name;
        const char* content;
        bool reported;
    } cases[] = {
        {"a section left open", "[windows\nmainGeometry=@ByteArray(x)\n", true},
        {"values of the wrong kind",
         "[engine]\nthreads=many\ndefaultUpdateInterval=-5\n"
         "[windows]\nmainGeometry=not a geometry\nmainState=@ByteArray(junk)\nshownPalettes=3\n"
         "[documents]\nrecent=@Rect(1 2 3 4)\n[bodies]\ntraceNewBodies=7\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile settings(file);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(c.content);
        // QFile buffers its writes. Without closing here the restart could read an empty file,
        // which would give the defaults for the wrong reason.
        settings.close();
        testing::internal::CaptureStderr();
        restart();
        const std::string errors = testing::internal::GetCapturedStderr();
        // Comparing with the flag checks both directions: the message must appear for the first
        // case and must be absent for the second.
        EXPECT_EQ(errors.find("cannot be read") != std::string::npos, c.reported) << errors;
        EXPECT_EQ(shownPalettes(*controller), (Shown{true, true, true, false}));
        EXPECT_EQ(controller->settings().preferences(), Preferences{});
        EXPECT_EQ(world().threadCount(), defaultThreadCount());
        EXPECT_TRUE(controller->recentFiles().paths().isEmpty());
    }
}

// A settings file that would hang the start (a FIFO) or lose every change without a word is said
// once on standard error and left as it is; the session keeps its settings in memory.
TEST(SettingsFileTest, AFileThatCannotBeKeptIsReportedOnceAndLeftAlone) {
    // Settings is built directly on three unusable paths, so no controller or window takes part.
    const QTemporaryDir temp;
    const QString fifo = temp.filePath("fifo.conf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = temp.filePath("folder.conf");
    ASSERT_TRUE(QDir(temp.path()).mkdir("folder.conf"));
    // An ordinary file standing where a folder is needed. Creating anything below it fails with
    // ENOTDIR, which is the "Not a directory" in the expected message.
    const QString plain = temp.filePath("plain");
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const struct {
        const char* name;
        QString file;
        std::string says;
    } cases[] = {
        {"a FIFO", fifo, "is not a regular file"},
        {"a folder", folder, "is not a regular file"},
        {"in a folder that is a file", plain + "/Gravitas/Gravitas.conf",
         "cannot be written (Not a directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture covers the whole life of the Settings object, its destruction included. As
        // the text is compared in full below, a second report from sync() or the destructor would
        // fail the test.
        testing::internal::CaptureStderr();
        {
            Settings settings(c.file);
            // An empty file name is how Settings shows that it has no file behind it.
            EXPECT_TRUE(settings.fileName().isEmpty());
            EXPECT_EQ(settings.preferences(), Preferences{});
            // Values unlike the defaults, so reading them back after sync() proves that the
            // session keeps changes although nothing can be stored.
            settings.setPreferences(Preferences{5, 2.5f});
            settings.setRecentFiles({"/a.nbs"});
            settings.sync();
            EXPECT_EQ(settings.preferences(), (Preferences{5, 2.5f}));
            EXPECT_EQ(settings.recentFiles(), QStringList{"/a.nbs"});
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "gravitas: the settings file " + c.file.toStdString() + " " + c.says +
                      "; using the defaults, which are kept for this session only\n");
    }
    // The listing shows that no extra file, such as a temporary or a lock, was left beside the
    // three. QDir::System is needed for the FIFO to be listed at all; the names come sorted.
    EXPECT_EQ(QDir(temp.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"fifo.conf", "folder.conf", "plain"}));
    // stat() looks at the path without opening it, so it does not wait for a writer as opening the
    // FIFO for reading would.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// Without HOME (nor XDG_CONFIG_HOME) there is no settings file: nothing is written, not even
// /.config when running as root.
TEST(SettingsFileTest, WithoutAHomeNothingIsWritten) {
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    // An empty home in front of "/.config" would name a folder in the root. One that was there
    // before says nothing about this test, so its absence is only demanded if it was absent at the
    // start.
    const bool rootConfigWasThere = QFileInfo::exists("/.config");
    EXPECT_TRUE(Settings::userFile().isEmpty());
    testing::internal::CaptureStderr();
    {
        Settings settings;
        settings.setPreferences(Preferences{3, 0.0f});
        settings.sync();
        EXPECT_EQ(settings.preferences().threadCount, 3);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "gravitas: HOME is not set; the settings are kept for this session only\n");
    if (!rootConfigWasThere) {
        EXPECT_FALSE(QFileInfo::exists("/.config"));
    }
    // XDG_CONFIG_HOME alone will do.
    const QTemporaryDir temp;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp.path()));
    // The user's file is the configuration folder followed by Gravitas/Gravitas.conf, and HOME is
    // still unset at this point.
    EXPECT_EQ(Settings::userFile(), temp.filePath("Gravitas/Gravitas.conf"));
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);
}

// The start no longer waits for a writer of a settings FIFO; quitting leaves it a FIFO.
TEST_F(AppTest, ASettingsFifoNeitherHangsTheStartNorIsWritten) {
    // Saving first makes the file and its folder exist, so the FIFO can take the very path that
    // the next start will open.
    controller->saveWindowLayout();
    const QString file = controller->settings().fileName();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    testing::internal::CaptureStderr();
    restart();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("settings file " + file.toStdString() + " is not a regular file"),
              std::string::npos)
        << errors;
    // Searches again from one character past the first hit; finding nothing means the file was
    // mentioned once. If the first search fails too, npos + 1 wraps to 0 and this check passes,
    // but the one above has failed by then.
    EXPECT_EQ(errors.find("settings file", errors.find("settings file") + 1), std::string::npos)
        << errors;
    // This is the step that could replace the FIFO with an ordinary file, so the type is checked
    // after it.
    controller->saveWindowLayout();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(AppTest, PreferencesSetTheThreadsNowAndTheIntervalOfNewSimulations) {
    // The scripted answers are used in order, one for each opening of the dialog. The first,
    // nullopt, must change nothing; the second sets 3 threads and an interval of 25.
    dialogs.preferencesAnswers = {std::nullopt, Preferences{3, 25.0f}};
    menus().menuPreferences->trigger();
    ASSERT_EQ(dialogs.preferencesShown.size(), 1u);
    EXPECT_EQ(dialogs.preferencesShown[0], Preferences{});
    EXPECT_EQ(world().threadCount(), defaultThreadCount());

    menus().menuPreferences->trigger();
    EXPECT_EQ(world().threadCount(), 3);
    // The thread count has changed at once, but the simulation already open keeps its interval of
    // 0. Only the one made by menuNew() below starts with 25.
    EXPECT_EQ(world().msPerUpdate, 0.0f);
    controller->menuNew();
    EXPECT_EQ(world().msPerUpdate, 25.0f);

    restart();
    EXPECT_EQ(world().threadCount(), 3);
    EXPECT_EQ(world().msPerUpdate, 25.0f);
    // Another answer without a result, as only the preferences handed to the dialog matter here:
    // they must be the stored ones, not the defaults.
    dialogs.preferencesAnswers = {std::nullopt};
    menus().menuPreferences->trigger();
    EXPECT_EQ(dialogs.preferencesShown.back(), (Preferences{3, 25.0f}));
}

// Threads that cannot be created make the pool smaller, never an abort: said once in the log.
TEST_F(AppTest, ThreadsThatCannotBeStartedAreSaidOnceInTheLog) {
    for (int i = 0; i < 3; ++i)
        addBody("Body", {double(i), 0, 0});
    // With no minimum number of bodies, three are enough for the work to go to the pool, which is
    // where the threads are needed.
    world().parallelMinBodies = 0;
    world().setThreadCount(6);
    {
        // Starting threads fails as long as this object lives. Two thread counts are tried within
        // the block, so there are two occasions for a message.
        const NoNewThreads none;
        world().computeAccelerations();
        world().setThreadCount(5);
        world().computeAccelerations();
    }
    ASSERT_TRUE(waitFor([&] { return !palettes.text.text.empty(); }));
    // Delivers whatever is still queued before the exact comparison. A second line, about the 5
    // threads, would otherwise arrive unnoticed after it.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(palettes.text.text, "# 1 of 6 threads started\n");
    EXPECT_TRUE(dialogs.alerts.empty());
}

TEST(PreferencesDialogTest, ShowsAndReturnsThePreferences) {
    PreferencesDialog dialog(Preferences{0, 12.5f}, nullptr);
    // A thread count of 0 stands for the automatic choice, and the box shows the number that
    // choice gives on this machine.
    EXPECT_EQ(dialog.threadsBox()->text(), QString("Automatic (%1)").arg(defaultThreadCount()));
    // 12.5 is exact in both float and double, so the conversion between them allows an exact
    // comparison.
    EXPECT_EQ(dialog.intervalBox()->value(), 12.5);
    dialog.threadsBox()->setValue(4);
    dialog.intervalBox()->setValue(0.0);
    EXPECT_EQ(dialog.preferences(), (Preferences{4, 0.0f}));
}

TEST(FilePanelTest, DocumentPanelsOfferTheirFilterAndAllFilesInTheFolderGiven) {
    const QTemporaryDir folder;
    for (const auto mode : {DocumentPanel::Mode::Open, DocumentPanel::Mode::Save}) {
        DocumentPanel panel(mode, nullptr);
        EXPECT_EQ(panel.fileDialog()->nameFilters(),
                  (QStringList{"Gravitas documents (*.nbs)", "All files (*)"}));
        panel.setDirectory(folder.path());
        EXPECT_EQ(panel.fileDialog()->directory().absolutePath(), folder.path());
    }
}

TEST(FilePanelTest, EachKindOfFileStartsInItsLastFolder) {
    const QTemporaryDir temp;
    Settings settings(temp.filePath("settings/Gravitas.conf"));
    // Works out the expected folder for this machine: the standard location if it is an existing
    // folder, else the home folder.
    const auto standard = [](QStandardPaths::StandardLocation location) {
        const QString folder = QStandardPaths::writableLocation(location);
        return QFileInfo(folder).isDir() ? folder : QDir::homePath();
    };
    EXPECT_EQ(settings.lastFolder(FileKind::Document), standard(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(settings.lastFolder(FileKind::Picture), standard(QStandardPaths::PicturesLocation));

    ASSERT_TRUE(QDir(temp.path()).mkdir("pictures"));
    const QString pictures = temp.filePath("pictures");
    // The path of a file goes in and its folder is remembered; view.png itself does not exist.
    // Documents and logs must not be affected by the folder for pictures.
    settings.rememberFolder(FileKind::Picture, pictures + "/view.png");
    EXPECT_EQ(settings.lastFolder(FileKind::Picture), pictures);
    EXPECT_EQ(settings.lastFolder(FileKind::Log), standard(QStandardPaths::DocumentsLocation));
    // A folder that is gone is no place to start.
    ASSERT_TRUE(QDir(pictures).removeRecursively());
    EXPECT_EQ(settings.lastFolder(FileKind::Picture), standard(QStandardPaths::PicturesLocation));
}

// Follows one document through edits, saves and a clear. The list of signals at the end proves
// that modifiedChanged is sent for changes only, not for each call.
TEST(ModifiedStateTest, FollowsTheUndoStackAndAClearKeepsUnsavedStepsModified) {
    QUndoStack stack;
    ModifiedState state;
    QObject::connect(&stack, &QUndoStack::cleanChanged, &state, &ModifiedState::setUndoClean);
    std::vector<bool> told;
    QObject::connect(&state, &ModifiedState::modifiedChanged,
                     [&](bool modified) { told.push_back(modified); });

    stack.push(new Step);
    EXPECT_TRUE(state.isModified());
    stack.undo();
    EXPECT_FALSE(state.isModified());

    // Saved after a step: undoing it is a change from the file.
    stack.push(new Step);
    stack.setClean();
    // The stack has already reported itself clean, so this adds no second "false" to the list of
    // signals.
    state.markSaved();
    EXPECT_FALSE(state.isModified());
    stack.undo();
    EXPECT_TRUE(state.isModified());

    // Clearing makes the stack clean; the document stays modified until it is saved.
    state.undoStackWillClear();
    // clear() announces a clean stack through cleanChanged. Without the notice given just before,
    // that would look the same as a return to the saved document and unsaved work would count as
    // saved.
    stack.clear();
    EXPECT_TRUE(stack.isClean());
    EXPECT_TRUE(state.isModified());
    state.markSaved();
    EXPECT_FALSE(state.isModified());

    // A change outside the stack stays while the stack goes back to clean.
    state.noteChange();
    stack.push(new Step);
    stack.undo();
    EXPECT_TRUE(state.isModified());
    // In order: step, undo, step, save, undo, save after the clear, outside change. The clear
    // itself and the last push and undo leave the answer as it was and send nothing.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false, true, false, true}));
}
