#include "tests/ui/leftover_check.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace {

// An event loop started now returns -1 at once once QApplication::exit() was called
// outside QApplication::exec(), and only a new QApplication::exec() clears that.
bool event_loops_run() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(0); });
    return loop.exec() == 0;
}

// Lets QApplication::exec() clear the quit, so that the tests after it run as usual.
void clear_quit() {
    QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    QApplication::exec();
}

} // namespace

void LeftoverCheck::OnTestEnd(const testing::TestInfo&) {
    if (QWidget* modal = QApplication::activeModalWidget())
        ADD_FAILURE() << "left a modal window open: " << modal->windowTitle().toStdString();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) {
            ADD_FAILURE() << "left a window shown: " << window->metaObject()->className() << " '"
                          << window->windowTitle().toStdString() << "'";
            window->hide(); // so that the tests after it do not fail for it too
        }
    if (!event_loops_run()) {
        ADD_FAILURE() << "the application was told to quit during this test (by a timer that "
                         "an earlier test left running?); every exec() would return at once";
        clear_quit();
    }
}
