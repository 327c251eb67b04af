#include "RunGravitas.h"

#include "Controller.h"
#include "DisplayCheck.h"
#include "MainWindow.h"
#include "QtDialogs.h"

#include <QApplication>
#include <QIcon>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {
constexpr const char* kUsage =
    "Usage: gravitas [OPTION]... [DOCUMENT.nbs]\n"
    "An interactive 3-D N-body gravitation simulator.\n"
    "Opens DOCUMENT when one is given.\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "Qt's own options (for instance -platform, -display) are accepted.\n";
} // namespace

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto app = std::make_unique<QApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Gravitas");
    QApplication::setWindowIcon(QIcon(":/icon.png"));
    return app;
}

int runGravitas(int argc, char** argv, const std::function<void(Controller&)>& installPalettes) {
    // Help needs no display: answer before the application object connects to one.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }

    if (const auto reason = missingDisplayReason(argc, argv)) {
        std::fprintf(stderr,
                     "gravitas: no graphical display (%s). For runs without a display use "
                     "gravitas-run.\n",
                     reason->c_str());
        return 1;
    }

    const std::unique_ptr<QApplication> app = makeApplication(argc, argv);

    // The application object has taken its own options out of argv.
    std::optional<QString> document;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!optionsEnded && std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
            std::fprintf(stderr, "gravitas: unknown option '%s'\n%s", arg, kUsage);
            return 2;
        } else if (!document) {
            document = QString::fromLocal8Bit(arg);
        }
    }

    QtDialogs dialogs;
    Controller controller(dialogs);
    dialogs.setParent(controller.mainWindow());
    installPalettes(controller);
    if (!controller.applicationDidFinishLaunching())
        return 1;
    if (document)
        controller.openFile(*document);
    return app->exec();
}
