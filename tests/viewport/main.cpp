#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Listing the tests needs no display; running them needs an X server. --device-pixel-ratio-2
// runs the suite as on a HiDPI screen.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--device-pixel-ratio-2") == 0)
            setenv("QT_SCALE_FACTOR", "2", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
