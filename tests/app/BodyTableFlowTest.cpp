/*
 * Exports and imports tables of bodies through the menu actions, then checks the world, the files
 * and the alerts. Each test queues its answers in dialogs before it triggers an action, because
 * panels and alerts take them while the action runs. Besides round trips, the tests cover refused
 * units, files that cannot be read or written, exhausted ids and a running simulation. A refusal
 * must leave the number of bodies as it was.
 */
#include "AppFixture.h"

#include "World.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace gravitas;

namespace {

// The file is flushed and closed when it goes out of scope, so the import that follows finds the
// bytes in it. A failed ASSERT_TRUE returns from this helper only; the test goes on, marked as
// failed.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Exported, deleted and imported again: the same bodies, in the same order, named in the menu.
TEST_F(AppTest, BodyTablesExportAndImportTheBodies) {
    // Values that are awkward as text: a third has no finite decimal form, and the two names hold
    // a comma and quotes, which a CSV field must escape.
    Body& sun = addBody("Sun, the", {1.0 / 3.0, 0, -2}, 1.989e30);
    sun.color[0] = 0.25f;
    sun.traceEnabled = true;
    addBody("Planet \"b\"", {7, 8, 9}, 5.97e24).velocity = {0, 29780.5, 1e-7};
    dialogs.fileAnswers.push_back(path("bodies"));
    controller->menus().menuExportBodies->trigger();
    const QByteArray table = fileContent("bodies.csv");
    ASSERT_TRUE(table.startsWith("name,mass,radius,")) << table.toStdString();

    controller->deleteAllBodies();
    ASSERT_EQ(world().bodies->getCount(), 0);
    dialogs.openFileAnswers.push_back(path("bodies.csv"));
    controller->menus().menuImportBodies->trigger();
    ASSERT_EQ(world().bodies->getCount(), 2);
    const Body& first = *bodyAt(world().bodies->getFirst());
    const Body& second = *bodyAt(world().bodies->getFirst()->next);
    EXPECT_STREQ(first.name, "Sun, the");
    // Compared exactly, without a tolerance: the table has to carry enough digits to give back the
    // same double.
    EXPECT_EQ(first.position.x, 1.0 / 3.0);
    EXPECT_EQ(first.mass, 1.989e30);
    EXPECT_EQ(first.color[0], 0.25f);
    EXPECT_TRUE(first.traceEnabled);
    EXPECT_STREQ(second.name, "Planet \"b\"");
    EXPECT_EQ(second.velocity.y, 29780.5);
    EXPECT_EQ(second.velocity.z, 1e-7);
    EXPECT_EQ(bodyListTitles(), (QStringList{"Sun, the", "Planet \"b\""}));
    EXPECT_TRUE(dialogs.alerts.empty());
}

// The table names the document's units; one in other units is refused rather than read at the
// wrong scale.
TEST_F(AppTest, BodyTablesCarryTheDocumentsUnits) {
    world().units = UnitSystem::of(UnitSystemKind::SI);
    addBody("Earth", {1.496e11, 0, 0}, 5.97e24).velocity = {0, 29780.5, 0};
    dialogs.fileAnswers.push_back(path("si"));
    controller->menus().menuExportBodies->trigger();
    const QByteArray table = fileContent("si.csv");
    ASSERT_TRUE(table.startsWith("name,mass (kg),radius (m),colour r,")) << table.toStdString();
    dialogs.openFileAnswers.push_back(path("si.csv"));
    controller->menus().menuImportBodies->trigger();
    // Import adds to the bodies already there: the exported Earth stays first and its copy comes
    // second.
    ASSERT_EQ(world().bodies->getCount(), 2);
    EXPECT_EQ(bodyAt(world().bodies->getFirst()->next)->velocity.y, 29780.5);
    EXPECT_TRUE(dialogs.alerts.empty());

    world().units = UnitSystem::of(UnitSystemKind::Astronomical);
    dialogs.alertAnswers = {0};
    dialogs.openFileAnswers.push_back(path("si.csv"));
    controller->menus().menuImportBodies->trigger();
    EXPECT_EQ(world().bodies->getCount(), 2);
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_TRUE(dialogs.alerts[0].message.contains(
        "line 1, column 2: the column \"mass (kg)\" is in kg, the document in M\u2609"))
        << dialogs.alerts[0].message.toStdString();
}

TEST_F(AppTest, ABodyTableThatCannotBeReadChangesNothing) {
    addBody("Kept");
    // The row for A is sound and precedes the faulty one; the count of 1 below shows that it is
    // not added on its own.
    writeAll(path("bad.csv"), "name,mass\nA,1\nB,heavy\n");
    // 1000 commas separate 1001 fields, and the error names the 65th, the first past the limit of
    // 64.
    writeAll(path("wide.csv"), "name,mass\n" + QByteArray(1000, ',') + "\n");
    // Opened blocking, a FIFO without a writer hung the program for good, and /dev/zero was
    // read until memory ran out.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.csv")).constData(), 0600), 0);
    const struct {
        const char* name;
        QString file;
        QString says;
    } cases[] = {
        {"bad number", path("bad.csv"), "line 3, column 2: \"heavy\" is not a number (mass)"},
        {"missing file", path("none.csv"), "No such file or directory"},
        {"a FIFO", path("fifo.csv"), path("fifo.csv") + ": not a regular file"},
        {"a device", "/dev/zero", "/dev/zero: not a regular file"},
        {"a record too wide", path("wide.csv"),
         "line 2, column 65: a record has more than 64 fields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.alerts.clear();
        dialogs.alertAnswers = {0};
        dialogs.openFileAnswers.push_back(c.file);
        controller->menus().menuImportBodies->trigger();
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_EQ(dialogs.alerts[0].title, "Import Failed");
        EXPECT_TRUE(dialogs.alerts[0].message.contains(c.says))
            << dialogs.alerts[0].message.toStdString();
        EXPECT_EQ(world().bodies->getCount(), 1);
    }
}

// A table that cannot be written whole is reported, and an earlier one is kept.
TEST_F(AppTest, ABodyTableThatCannotBeWrittenIsReported) {
    addBody("Kept");
    writeAll(path("earlier.csv"), "an earlier table");
    // /dev/full can be opened but fails writes with ENOSPC; the link gives it a .csv name in the
    // test's folder.
    ASSERT_EQ(::symlink("/dev/full", QFile::encodeName(path("full.csv")).constData()), 0);
    // A limit on the size of a file fails a write as a full disk does.
    struct Limit {
        rlimit before{};
        explicit Limit(bool on) {
            // A write past the limit raises SIGXFSZ, which by default ends the process. With the
            // signal ignored the write fails with EFBIG, the error the export has to report.
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &before);
            // Only the soft limit drops, to 16 bytes, less than the header alone. The hard limit
            // stays, since an unprivileged process could not raise it again.
            const rlimit small{on ? 16 : before.rlim_cur, before.rlim_max};
            setrlimit(RLIMIT_FSIZE, &small);
        }
        // The limit is lifted before the signal gets its default action back, so that no write in
        // between can end the process.
        ~Limit() {
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, SIG_DFL);
        }
    };
    const struct {
        const char* name;
        QString file;
        bool limit;
        QString says;
    } cases[] = {
        {"full device", path("full.csv"), false, "full.csv: No space left on device"},
        {"file size limit", path("earlier.csv"), true, "earlier.csv: File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.alerts.clear();
        dialogs.alertAnswers = {0};
        dialogs.fileAnswers.push_back(c.file);
        {
            // The limit holds for the whole process, so this block ends it right after the export,
            // before the checks.
            const Limit limit(c.limit);
            controller->menus().menuExportBodies->trigger();
        }
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_EQ(dialogs.alerts[0].title, "Save Failed");
        EXPECT_TRUE(dialogs.alerts[0].message.contains(c.says))
            << dialogs.alerts[0].message.toStdString();
    }
    EXPECT_EQ(fileContent("earlier.csv"), "an earlier table");
    // Hidden and System make the listing complete: a leftover temporary file would show, and so
    // does the link to a device.
    EXPECT_EQ(QDir(temp.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"earlier.csv", "full.csv"}));
}

// A world whose ids reach the largest number refuses new bodies instead of numbering them twice.
TEST_F(AppTest, NoBodyIsMadeOnceTheIdsRunOut) {
    addBody("Last");
    // Two rows need two ids, but only 2147483646 can still be given, so the import is refused as a
    // whole.
    world().nextBodyId = std::numeric_limits<int>::max() - 1;
    writeAll(path("two.csv"), "name\nA\nB\n");
    dialogs.alertAnswers = {0};
    dialogs.openFileAnswers.push_back(path("two.csv"));
    controller->menus().menuImportBodies->trigger();
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].title, "Import Failed");
    EXPECT_EQ(world().bodies->getCount(), 1);

    // One body still fits: it takes 2147483646 and moves the counter to 2147483647. That value is
    // not given out, as the counter could not go past it.
    controller->newBody();
    EXPECT_EQ(world().bodies->getCount(), 2);
    EXPECT_NE(world().findBody(std::numeric_limits<int>::max() - 1), nullptr);
    dialogs.alertAnswers = {0};
    controller->newBody();
    ASSERT_EQ(dialogs.alerts.size(), 2u);
    EXPECT_EQ(dialogs.alerts[1].title, "New Body");
    EXPECT_EQ(world().bodies->getCount(), 2);
    EXPECT_EQ(world().nextBodyId, std::numeric_limits<int>::max());
}

// Start-up enters design mode, so the test leaves it before it runs the simulation.
TEST_F(AppTest, BodiesAreNotImportedWhileRunning) {
    leaveDesignMode();
    controller->session().run();
    ASSERT_TRUE(controller->session().running());
    dialogs.alertAnswers = {0};
    controller->menus().menuImportBodies->trigger(); // asks for no file
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].title, "Import Bodies");
    EXPECT_EQ(world().bodies->getCount(), 0);
    controller->session().stop();
}
