// Shared main of the widget tests: one QApplication for all of them. Listing the tests
// (as test discovery does at build time) needs no display, so it creates none.

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/ui/leftover_check.h"

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    // What the windows remember (the last folder of a saved sheet, the checks' fields) goes
    // to a place of this run's own: not the user's settings, nor those of a run beside it
    // (ctest -j runs tests in parallel) or before it.
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settings_dir;
    if (!settings_dir.isValid())
        return 1;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir.path());
    // A test that leaves something behind for the next one fails itself.
    testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
    return RUN_ALL_TESTS();
}
