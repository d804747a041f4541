// Shared main of the widget tests: one QApplication for all of them. Listing the tests
// (as test discovery does at build time) needs no display, so it creates none.

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    // What the windows remember (the last folder of a saved sheet, the checks' fields) goes
    // to a place of this process's own: not the user's settings, and not those of the test
    // processes that ctest runs beside this one.
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settings;
    if (!settings.isValid())
        return 2;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    return RUN_ALL_TESTS();
}
