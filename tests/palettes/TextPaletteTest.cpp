/*
 * Drives the text palette's log through its buttons and checks what ends up in the palette's text,
 * its view and the saved files. Each test switches logging on with Begin, advances the session by
 * steps, then compares the log with lines worked out from the time step. The save tests put an
 * answer in the dialogs object before clicking Save, then read back the titles and alerts it
 * recorded. The last test leaves the log aside and follows two check boxes through New and Undo.
 */
#include "PaletteFixture.h"

#include "World.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace gravitas;

namespace {

class TextPaletteTest : public PaletteTest {
protected:
    QPushButton* button(const char* name) { return control<QPushButton>(textPalette, name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // A step of 0.5 is exact in binary, so elapsed times add up without rounding and can be
    // compared with EXPECT_EQ and as fixed text.
    void SetUp() override {
        PaletteTest::SetUp();
        leaveDesignMode();
        world().timeStep = 0.5;
    }
};

TEST_F(TextPaletteTest, LogsTheExactLineOfEachStep) {
    Body* body = world().createBody();
    controller->session().renameBody(*body, "Body 0");
    body->position = {1, 2, 3};
    click("begin");
    controller->session().step();
    EXPECT_EQ(world().elapsedTime, 0.5);
    // A line is the time, the name and nine numbers, split by tabs. The body is alone and at rest,
    // so one step leaves its position at 1, 2, 3 and the other six numbers at zero.
    EXPECT_EQ(textPalette->text(), "0.500000\tBody 0\t1.000000\t2.000000\t3.000000\t0.000000\t"
                                   "0.000000\t0.000000\t0.000000\t0.000000\t0.000000\n");
}

TEST_F(TextPaletteTest, WithNoBodiesALineIsTheElapsedTime) {
    click("begin");
    controller->session().step();
    controller->session().step();
    // With no bodies no tab follows the time. The text ends in a newline, while the view's plain
    // text below has none after its last line.
    EXPECT_EQ(textPalette->text(), "0.500000\n1.000000\n");
    // The view shows the same lines.
    EXPECT_EQ(textPalette->viewtext()->toPlainText(), "0.500000\n1.000000");
}

TEST_F(TextPaletteTest, BeginEndClearAndReset) {
    // Logging starts off, with only Begin enabled.
    EXPECT_FALSE(textPalette->wantsText());
    EXPECT_TRUE(button("begin")->isEnabled());
    EXPECT_FALSE(button("end")->isEnabled());
    // This step moves the time to 0.5 unlogged, so the first line after Begin reads 1.000000, not
    // 0.500000.
    controller->session().step();
    EXPECT_EQ(world().elapsedTime, 0.5);
    EXPECT_EQ(textPalette->text(), "");

    // The palette is hidden, and logging goes on all the same.
    ASSERT_FALSE(controller->paletteWindows().visible(PaletteWindows::Palette::Text));
    click("begin");
    EXPECT_TRUE(textPalette->wantsText());
    EXPECT_FALSE(button("begin")->isEnabled());
    EXPECT_TRUE(button("end")->isEnabled());
    controller->session().step();
    EXPECT_EQ(textPalette->text(), "1.000000\n");

    // Clearing keeps logging on; the next line is the first.
    click("clear");
    EXPECT_TRUE(textPalette->wantsText());
    EXPECT_EQ(textPalette->viewtext()->toPlainText(), "");
    // Clear leaves the simulation's time alone: the third step gives 1.5.
    controller->session().step();
    EXPECT_EQ(textPalette->text(), "1.500000\n");

    click("end");
    EXPECT_FALSE(textPalette->wantsText());
    // The time moves on to 2.0, but with logging ended no line is added.
    controller->session().step();
    EXPECT_EQ(textPalette->text(), "1.500000\n");

    // A reset empties the log and switches logging off.
    click("begin");
    // Logging has just been switched on again, so finding it off below is the work of the reset
    // and not of the earlier End.
    controller->resetSim();
    EXPECT_EQ(textPalette->text(), "");
    EXPECT_EQ(textPalette->viewtext()->toPlainText(), "");
    EXPECT_FALSE(textPalette->wantsText());
    EXPECT_TRUE(button("begin")->isEnabled());
}

TEST_F(TextPaletteTest, SaveWritesTheWholeLogAsUtf8) {
    Body* body = world().createBody();
    // The É takes two bytes in UTF-8, so a save in a one-byte encoding would fail the byte
    // comparison below.
    controller->session().renameBody(*body, "Étoile");
    click("begin");
    for (int i = 0; i < 3; ++i)
        controller->session().step();
    QTemporaryDir dir;
    const QString path = dir.filePath("run.txt");
    dialogs.fileAnswers = {path};
    click("save");
    EXPECT_EQ(dialogs.filePanelTitles, QStringList{"Save Log"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without QIODevice::Text, so line endings are compared as written too.
    EXPECT_EQ(file.readAll().toStdString(), textPalette->text());
    EXPECT_TRUE(dialogs.alerts.empty());
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"run.txt"});
}

TEST_F(TextPaletteTest, ALogNamedWithoutAnExtensionGetsTsv) {
    click("begin");
    controller->session().step();
    QTemporaryDir dir;
    // Only a name with no extension gains one. "run.log" stays as typed, although the filter lists
    // just tsv and txt.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"run", "run.tsv"}, {"run.txt", "run.txt"}, {"run.log", "run.log"}, {"run.tsv", "run.tsv"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.fileAnswers = {dir.filePath(c.typed)};
        click("save");
        EXPECT_EQ(dialogs.saveFilters, QStringList{"Logs (*.tsv *.txt)"});
        EXPECT_EQ(dialogs.saveKind, FileKind::Log);
        EXPECT_TRUE(QFile::exists(dir.filePath(c.written)));
    }
    // Four saves leave three files, because "run" and "run.tsv" both end up as run.tsv. The second
    // of them replaces the first without an alert.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(dialogs.alerts.empty());
}

TEST_F(TextPaletteTest, CancelledSaveWritesNothing) {
    click("begin");
    controller->session().step();
    // An empty optional plays the user cancelling the panel. The title check below proves that the
    // panel was really shown.
    dialogs.fileAnswers = {std::nullopt};
    click("save");
    EXPECT_EQ(dialogs.filePanelTitles, QStringList{"Save Log"});
    EXPECT_TRUE(dialogs.alerts.empty());
}

TEST_F(TextPaletteTest, FailedSaveIsReportedAndKeepsThePreviousFile) {
    click("begin");
    controller->session().step();
    QTemporaryDir dir;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    dialogs.fileAnswers = {dir.filePath("missing/run.txt")};
    dialogs.alertAnswers = {0};
    click("save");
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].title, "Save Failed");
    EXPECT_TRUE(dialogs.alerts[0].message.contains("missing/run.txt"))
        << dialogs.alerts[0].message.toStdString();

    // A folder in the way of the target.
    QDir(dir.path()).mkdir("taken.tsv");
    // The name already ends in .tsv, so nothing is appended and the target is the folder itself.
    // It must still be a folder afterwards.
    dialogs.fileAnswers = {dir.filePath("taken.tsv")};
    dialogs.alertAnswers = {0};
    click("save");
    ASSERT_EQ(dialogs.alerts.size(), 2u);
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.tsv")).isDir());
}

// "Include events" and "Stop at the first collision" are the document's switches: the check boxes
// show them as New, Open and Undo of New set them.
TEST_F(TextPaletteTest, TheSwitchesCheckBoxesFollowNewAndItsUndo) {
    QCheckBox* events = textPalette->includeevents();
    auto* stop = sim->findChild<QCheckBox*>("stopatcollision");
    ASSERT_NE(stop, nullptr);
    events->click();
    stop->click();
    EXPECT_TRUE(controller->session().switches().includeEvents);
    EXPECT_TRUE(controller->session().switches().stopAtFirstCollision);
    // The question about unsaved changes is expected only for a modified document, so an answer is
    // queued only then.
    if (controller->modifiedState().isModified())
        dialogs.alertAnswers.push_back(1); // "Don't Save"
    controller->menuNew();
    EXPECT_FALSE(events->isChecked());
    EXPECT_TRUE(waitFor([stop] { return !stop->isChecked(); }));
    // New is itself a step on the undo stack, so one undo brings both switches back. The box in
    // the simulation palette is polled because it may catch up later.
    controller->session().undoStack().undo();
    EXPECT_TRUE(events->isChecked());
    EXPECT_TRUE(waitFor([stop] { return stop->isChecked(); }));
}

} // namespace
