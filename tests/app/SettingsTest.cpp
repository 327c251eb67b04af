#include "AppFixture.h"

#include "DocumentPanel.h"
#include "MainWindow.h"
#include "ModifiedState.h"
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

using namespace gravitas;

namespace {
struct Shown {
    bool sim, view, body, text;
    bool operator==(const Shown&) const = default;
};

Shown shownPalettes(const Controller& c) {
    return {c.simPaletteVisible(), c.viewPaletteVisible(), c.bodyPaletteVisible(),
            c.textPaletteVisible()};
}

bool onAScreen(const QWidget* window) {
    return QGuiApplication::screenAt(window->geometry().center()) != nullptr;
}

// A step that changes nothing: the stack's clean state is what is tested.
class Step : public QUndoCommand {
public:
    void undo() override {}
    void redo() override {}
};
} // namespace

TEST_F(AppTest, TheWindowLayoutIsKeptAcrossStarts) {
    const Shown firstStart{true, true, true, false};
    EXPECT_EQ(shownPalettes(*controller), firstStart);

    MainWindow* main = controller->mainWindow();
    const QRect geometry(60, 70, 900, 640);
    main->setGeometry(geometry);
    ASSERT_TRUE(waitFor([&] { return main->geometry() == geometry; }));
    controller->showBodyPaletteFromMenu();
    controller->showOutputPaletteFromMenu();
    QDockWidget* sim = controller->simPaletteDock();
    sim->move(300, 200);
    ASSERT_TRUE(waitFor([&] { return sim->pos() == QPoint(300, 200); }));
    // A place on a screen that will be gone at the next start.
    QDockWidget* view = controller->viewPaletteDock();
    view->move(30000, 20000);
    ASSERT_TRUE(waitFor([&] { return view->pos() == QPoint(30000, 20000); }));
    // Quitting keeps the layout.
    EXPECT_TRUE(main->close());

    restart();
    main = controller->mainWindow();
    EXPECT_TRUE(waitFor([&] { return main->geometry() == geometry; }))
        << main->geometry().x() << "," << main->geometry().y();
    EXPECT_EQ(shownPalettes(*controller), (Shown{true, true, false, true}));
    EXPECT_TRUE(waitFor([&] { return controller->simPaletteDock()->pos() == QPoint(300, 200); }));
    EXPECT_TRUE(waitFor([&] { return onAScreen(controller->viewPaletteDock()); }));
    EXPECT_TRUE(controller->textPaletteDock()->isVisible());
    EXPECT_FALSE(controller->bodyPaletteDock()->isVisible());
}

TEST_F(AppTest, AnUnreadableOrWronglyTypedSettingsFileGivesTheDefaults) {
    controller->showBodyPaletteFromMenu();
    controller->saveWindowLayout();
    const QString file = controller->settings().fileName();
    ASSERT_TRUE(QFile::exists(file));
    const struct {
        const char* name;
        const char* content;
        bool reported;
    } cases[] = {
        {"a section left open", "[windows\nmainGeometry=@ByteArray(x)\n", true},
        {"values of the wrong kind",
         "[engine]\nthreads=many\ndefaultUpdateInterval=-5\n"
         "[windows]\nmainGeometry=not a geometry\nmainState=@ByteArray(junk)\nshownPalettes=3\n"
         "[documents]\nrecent=@Rect(1 2 3 4)\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile settings(file);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(c.content);
        settings.close();
        testing::internal::CaptureStderr();
        restart();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors.find("cannot be read") != std::string::npos, c.reported) << errors;
        EXPECT_EQ(shownPalettes(*controller), (Shown{true, true, true, false}));
        EXPECT_EQ(controller->settings().preferences(), Preferences{});
        EXPECT_EQ(world().threadCount(), defaultThreadCount());
        EXPECT_TRUE(controller->recentFiles().paths().isEmpty());
    }
}

TEST_F(AppTest, PreferencesSetTheThreadsNowAndTheIntervalOfNewSimulations) {
    dialogs.preferencesAnswers = {std::nullopt, Preferences{3, 25.0f}};
    menus().menuPreferences->trigger();
    ASSERT_EQ(dialogs.preferencesShown.size(), 1u);
    EXPECT_EQ(dialogs.preferencesShown[0], Preferences{});
    EXPECT_EQ(world().threadCount(), defaultThreadCount());

    menus().menuPreferences->trigger();
    EXPECT_EQ(world().threadCount(), 3);
    EXPECT_EQ(world().msPerUpdate, 0.0f);
    controller->menuNew();
    EXPECT_EQ(world().msPerUpdate, 25.0f);

    restart();
    EXPECT_EQ(world().threadCount(), 3);
    EXPECT_EQ(world().msPerUpdate, 25.0f);
    dialogs.preferencesAnswers = {std::nullopt};
    menus().menuPreferences->trigger();
    EXPECT_EQ(dialogs.preferencesShown.back(), (Preferences{3, 25.0f}));
}

TEST(PreferencesDialogTest, ShowsAndReturnsThePreferences) {
    PreferencesDialog dialog(Preferences{0, 12.5f}, nullptr);
    EXPECT_EQ(dialog.threadsBox()->text(), QString("Automatic (%1)").arg(defaultThreadCount()));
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
    const auto standard = [](QStandardPaths::StandardLocation location) {
        const QString folder = QStandardPaths::writableLocation(location);
        return QFileInfo(folder).isDir() ? folder : QDir::homePath();
    };
    EXPECT_EQ(settings.lastFolder(FileKind::Document), standard(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(settings.lastFolder(FileKind::Picture), standard(QStandardPaths::PicturesLocation));

    ASSERT_TRUE(QDir(temp.path()).mkdir("pictures"));
    const QString pictures = temp.filePath("pictures");
    settings.rememberFolder(FileKind::Picture, pictures + "/view.png");
    EXPECT_EQ(settings.lastFolder(FileKind::Picture), pictures);
    EXPECT_EQ(settings.lastFolder(FileKind::Log), standard(QStandardPaths::DocumentsLocation));
    // A folder that is gone is no place to start.
    ASSERT_TRUE(QDir(pictures).removeRecursively());
    EXPECT_EQ(settings.lastFolder(FileKind::Picture), standard(QStandardPaths::PicturesLocation));
}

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
    state.markSaved();
    EXPECT_FALSE(state.isModified());
    stack.undo();
    EXPECT_TRUE(state.isModified());

    // Clearing makes the stack clean; the document stays modified until it is saved.
    state.undoStackWillClear();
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
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false, true, false, true}));
}
