// Lets the start-up benchmark time the first frame a user would see: with
// BEAM_REPORT_FIRST_FRAME set, the program prints "first frame" once the first top-level
// window has been painted and shown, then ends at once, so that its peak memory is that of
// the start. Without the variable nothing is installed.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "files/temporaries.h"

namespace {

class FirstFrameReporter : public QObject {
  public:
    using QObject::QObject;

  protected:
    // A window may be painted before the window system exposes it, and then only flushed:
    // the frame is seen once both have happened.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && is_window_widget(watched))
            painted_ = true;
        else if (event->type() == QEvent::Expose && is_exposed_window(watched))
            exposed_ = true;
        else
            return false;
        if (painted_ && exposed_ && !reported_) {
            reported_ = true;
            // Queued: the backing store is flushed once this event has been handled.
            QMetaObject::invokeMethod(this, &FirstFrameReporter::report, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    static bool is_window_widget(QObject* object) {
        const auto* widget = qobject_cast<QWidget*>(object);
        return widget && widget->isWindow();
    }
    static bool is_exposed_window(QObject* object) {
        const auto* window = qobject_cast<QWindow*>(object);
        return window && window->isExposed();
    }

    static void report() {
        std::fputs("first frame\n", stdout);
        std::fflush(stdout);
        remove_temporaries_for_good(); // the private runtime folder, which no destructor removes
        std::_Exit(0);
    }

    bool painted_ = false;
    bool exposed_ = false;
    bool reported_ = false;
};

void install_reporter() {
    if (qEnvironmentVariableIsEmpty("BEAM_REPORT_FIRST_FRAME"))
        return;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameReporter(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install_reporter)
