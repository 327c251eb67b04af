#include "RunGravitas.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

// Listing the tests needs no display; running them needs an X server and Mesa's llvmpipe.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The tests compare the program's English texts, whatever the desktop's language; a child
    // that checks the windows in another language is told which.
    const char* language = std::getenv("GRAVITAS_CHILD_LANGUAGE");
    setenv("LANGUAGE", language ? language : "en", 1);
    // The program's settings, the started program's included, go to a folder of the run's own;
    // each fixture points them at its own folder too.
    const QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    const auto app = makeApplication(argc, argv);
    return RUN_ALL_TESTS();
}
