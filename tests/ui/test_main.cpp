// Shared main of the widget tests: one QApplication for all of them. Listing the tests
// (as test discovery does at build time) needs no display, so it creates none.

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "tests/ui/leftover_check.h"

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    // What the windows remember (the last folder of a saved sheet) goes to a place of the
    // tests' own, not the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    // A test that leaves something behind for the next one fails itself.
    testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
    return RUN_ALL_TESTS();
}
