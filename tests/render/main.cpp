#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Listing the tests needs no display; running them needs an X server for the viewport.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
