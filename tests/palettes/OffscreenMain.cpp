#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

// The palettes against a fake host need no display: Qt's offscreen platform hosts their widgets.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
