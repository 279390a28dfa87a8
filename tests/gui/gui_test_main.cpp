// The gui tests run real widgets on the offscreen platform: one application object for the whole
// program, made before the first test (also when the tests are only listed).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "gui_driving.h"

namespace {

// Counts the tests, so that what a test left waiting for a window never acts in the next one.
class TestCounter : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ++vetra::testing::currentTest(); }
};

}  // namespace

// LeakSanitizer's suppressions, read when the program starts. Qt keeps the fontconfig patterns of
// its font fallback (a character no loaded font has, e.g. an emoji typed into an edit) for the
// life of the process and never frees them; none of it is the program's memory.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    // No desktop is needed, also when the test runner did not say so.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestCounter);
    return RUN_ALL_TESTS();
}
