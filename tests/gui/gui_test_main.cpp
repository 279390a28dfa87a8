// The gui tests run real widgets on the offscreen platform: one application object for the whole
// program, made before the first test (also when the tests are only listed).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    // No desktop is needed, also when the test runner did not say so.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
