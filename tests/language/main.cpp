#include "RunGravitas.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Starts the application as the program does, in the desktop language that the test's
// environment names (LANGUAGE, LANG). The German locale of the C library is compiled into a
// temporary folder first, so that a German session really switches the C library to it; the
// machine need not have generated it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QTemporaryDir locales;
    const std::string dir = locales.path().toStdString();
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (locales.isValid() && std::system(command.c_str()) == 0)
        setenv("LOCPATH", dir.c_str(), 1);
    const auto app = makeApplication(argc, argv);
    return RUN_ALL_TESTS();
}
