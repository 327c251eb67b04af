// The program in the desktop's language: run with LANG=de_DE.UTF-8 and LANGUAGE=de, LANGUAGE=xx
// (a language it has no translation for) and LANGUAGE=en:de (English preferred to German).

#include "PaletteFixture.h"

#include "MainWindow.h"
#include "World.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>

using namespace gravitas;

namespace {

struct Session {
    const char* language;   // LANGUAGE
    const char* menuTitles; // the menu bar's, joined by spaces
    const char* cancel;     // Qt's own standard button
    const char* runButton;
    const char* example; // an example's title in File > Open Example
    const char* oneBody; // a text with a count, for one
};

const Session kSessions[] = {
    {"de", "&Datei &Bearbeiten &Simulation &Ansicht &Körper &Hilfe", "Abbrechen",
     "Simulation starten", "Sonnensystem", "Eine Welt kann höchstens einen Körper enthalten."},
    // No translation: English, Qt's buttons included, although LANG names German.
    {"xx", "&File &Edit &Simulation &View &Body &Help", "Cancel", "Run simulation", "Solar System",
     "A world can hold at most one body."},
    // English comes first: the German that follows is not taken.
    {"en:de", "&File &Edit &Simulation &View &Body &Help", "Cancel", "Run simulation",
     "Solar System", "A world can hold at most one body."},
};

class LanguageSession : public PaletteTest {
protected:
    void SetUp() override {
        const char* language = std::getenv("LANGUAGE");
        for (const Session& candidate : kSessions)
            if (language && qstrcmp(language, candidate.language) == 0)
                session = &candidate;
        if (!session)
            GTEST_SKIP() << "run by ctest with one of the sessions' LANGUAGE";
        PaletteTest::SetUp();
    }
    const Session* session = nullptr;
    QTemporaryDir temp;
};

TEST_F(LanguageSession, MenusPalettesAndQtsButtonsSpeakTheLanguage) {
    QStringList titles;
    for (const QAction* menu : controller->mainWindow()->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles.join(' ').toStdString(), session->menuTitles);
    QStringList examples;
    for (const QAction* example : controller->menus().menuOpenExample->actions())
        examples << example->text();
    EXPECT_TRUE(examples.contains(session->example)) << examples.join(", ").toStdString();
    EXPECT_EQ(Controller::tr("A world can hold at most %n bodies.", nullptr, 1), session->oneBody);

    leaveDesignMode();
    EXPECT_EQ(sim->runButton()->text(), session->runButton);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), session->cancel);
}

// The character after a lone '&', lower-cased; none when the text has no access key.
QChar accessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

void expectUniqueAccessKeys(const QList<QAction*>& items, const QString& where) {
    QHash<QChar, QString> taken;
    for (const QAction* item : items) {
        const QChar key = accessKey(item->text());
        if (!key.isNull()) {
            EXPECT_FALSE(taken.contains(key))
                << where.toStdString() << ": " << item->text().toStdString() << " and "
                << taken.value(key).toStdString();
            taken.insert(key, item->text());
        }
        if (item->menu())
            expectUniqueAccessKeys(item->menu()->actions(), item->text());
    }
}

// Two items of one menu with the same access key would make the key only select, not choose.
TEST_F(LanguageSession, EachMenuHasDistinctAccessKeys) {
    expectUniqueAccessKeys(controller->mainWindow()->menuBar()->actions(), "menu bar");
}

// Whatever the language, numbers are typed, shown, logged and saved in the C locale, and the
// document and the log are the same as in an English session.
TEST_F(LanguageSession, NumbersDocumentsAndLogsStayInTheCLocale) {
    // The German locale was in force in the C library, all but its numbers.
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "de_DE.UTF-8");
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    EXPECT_STREQ(printed, "1.5");

    QLineEdit* timeStep = field(sim, "timestep");
    typeAndReturn(timeStep, "1.5");
    EXPECT_EQ(world().timeStep, 1.5);
    const int id = addBody("Probe", {0.25, -2, 1e3}).bodyId;
    typeAndReturn(field(bodyPalette, "mass"), "2.5e3");
    typeAndReturn(field(bodyPalette, "vx"), "0.5");
    const Body* body = world().findBody(id);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 2500.0);
    EXPECT_EQ(body->velocity.x, 0.5);
    waitForRefreshes(sim);
    EXPECT_EQ(timeStep->text(), "1.5");

    leaveDesignMode();
    QTest::mouseClick(control<QPushButton>(textPalette, "begin"), Qt::LeftButton);
    controller->session().step();
    EXPECT_EQ(textPalette->text(), "1.500000\tProbe\t1.000000\t-2.000000\t1000.000000\t0.500000\t"
                                   "0.000000\t0.000000\t0.000000\t0.000000\t0.000000\n");

    const QString saved = temp.filePath("session.nbs");
    SavePanelAnswer answer;
    answer.path = saved;
    answer.sections.views = false;
    answer.currentState = true;
    dialogs.saveAnswers = {answer};
    ASSERT_EQ(controller->saveDocumentFromMenu(), SaveOutcome::Saved);
    QFile file(saved), expected(GRAVITAS_TEST_DATA "/language/session.nbs");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), expected.readAll().toStdString());
}

} // namespace
