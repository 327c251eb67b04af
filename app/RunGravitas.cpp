/*
 * Takes the program from its command line to the event loop and turns each early end into an exit
 * status. The order matters: help and the display check run before the application object exists,
 * and the remaining arguments are read after it, when Qt has removed its own. The controller and
 * the dialogs are then joined, start-up runs with at most one document, and further ones are
 * reported.
 */
#include "RunGravitas.h"

#include "CleanText.h"
#include "Controller.h"
#include "DisplayCheck.h"
#include "InstallPalettes.h"
#include "MainWindow.h"
#include "QtDialogs.h"
#include "Translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {
// The exit statuses promised at the end are the ones runGravitas() returns, so the two must change
// together.
constexpr const char* kUsage =
    "Usage: gravitas [OPTION]... [DOCUMENT.nbs]...\n"
    "An interactive 3-D N-body gravitation simulator.\n"
    "Opens DOCUMENT when one is given; Gravitas holds one document at a time, so of several\n"
    "documents the first opens and the others are reported and left alone.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Qt's own options (for instance -platform, -display) are accepted.\n"
    "\n"
    "Exit status: 0 on success, 1 when start-up fails, 2 on bad usage.\n";

// What the program says when asked for several documents at once.
QString notOpenedText(const QStringList& others) {
    return QCoreApplication::translate("RunGravitas",
                                       "Gravitas holds one document at a time. Not opened: %1")
        .arg(others.join(", "));
}
} // namespace

// QApplication keeps the reference to argc and edits both arguments, so the caller's variables
// must outlive the returned object.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    // Has an effect only when set before the application object is constructed.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto app = std::make_unique<QApplication>(argc, argv);
    // Must follow the constructor, which adopts the user's locale. With a decimal comma in force,
    // C functions such as strtod would stop at the point and read "1.5" as 1.
    std::setlocale(LC_NUMERIC, "C");
    installTranslations(*app);
    // Settings::userFile() builds its path from these two names, so they must be set before it is
    // called.
    QApplication::setOrganizationName("Gravitas");
    QApplication::setApplicationName("Gravitas");
    QApplication::setApplicationVersion(GRAVITAS_VERSION);
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName("io.github.gravitas.Gravitas");
    QIcon icon;
    for (const QFileInfo& size : QDir(":/icons").entryInfoList())
        icon.addFile(size.filePath());
    QApplication::setWindowIcon(icon);
    return app;
}

int runGravitas(int argc, char** argv) {
    // Help needs no display: answer before the application object connects to one.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        // Help wins over any other argument before a "--", even an unknown option. After the "--"
        // the same word is a document's name.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("gravitas " GRAVITAS_VERSION "\n", stdout);
            return 0;
        }
    }

    // Asked before constructing QApplication, which ends the process itself when it cannot reach a
    // display.
    if (const auto reason = missingDisplayReason(argc, argv)) {
        std::fprintf(stderr,
                     "gravitas: no graphical display (%s). For runs without a display use "
                     "gravitas-run.\n",
                     gravitas::escapedControls(*reason).c_str());
        return 1;
    }

    // Declared before the dialogs and the controller, so it is destroyed after them; widgets must
    // not outlive the application object.
    const std::unique_ptr<QApplication> app = makeApplication(argc, argv);

    // The application object has taken its own options out of argv.
    QStringList documents;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!optionsEnded && std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
            // A lone "-" does not get here and counts as a document name. The argument's control
            // characters are escaped so that they cannot act on the terminal.
            std::fprintf(stderr, "gravitas: unknown option '%s'\n%s",
                         gravitas::escapedControls(arg).c_str(), kUsage);
            return 2;
        } else {
            documents.append(QString::fromLocal8Bit(arg));
        }
    }

    // The controller needs the dialogs to be constructed, while the dialogs need the controller's
    // window and settings. So the dialogs come first and get both pointers afterwards.
    QtDialogs dialogs;
    Controller controller(dialogs);
    dialogs.setParent(controller.mainWindow());
    dialogs.setSettings(&controller.settings());
    installPalettes(controller);
    std::optional<QString> document;
    if (!documents.isEmpty())
        document = documents.takeFirst();
    if (!controller.applicationDidFinishLaunching(document))
        return 1;
    // Only the names after the first are left in the list. They are reported once start-up has
    // succeeded, on the terminal and in a message box.
    if (!documents.isEmpty()) {
        const QString text = notOpenedText(documents);
        std::fprintf(stderr, "gravitas: %s\n",
                     gravitas::escapedControls(text.toLocal8Bit().toStdString()).c_str());
        dialogs.alert(QCoreApplication::translate("RunGravitas", "Only One Document Opened"), text,
                      {QCoreApplication::translate("RunGravitas", "OK")});
    }
    return app->exec();
}
