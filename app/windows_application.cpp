#include "app/windows_application.h"

#include <QApplication>

#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// The status of a program that could not run, as a batch that cannot.
constexpr int cannot_open = 2;

constexpr char no_display[] = "simple-beam: 画面（ディスプレイ）を開けません。"
                              "表の計算は --batch で画面なしにできます。\n";

// A message of the start, shown once the application stands. The context's texts are Qt's
// own static strings.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

std::vector<HeldMessage> held;

// Qt says that no platform plugin could be opened by a fatal message, which aborts once
// told: the program ends here instead, with what came before it unshown.
void hold_while_starting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        [[maybe_unused]] const auto written =
            write(STDERR_FILENO, no_display, sizeof no_display - 1);
        _exit(cannot_open);
    }
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

std::unique_ptr<QApplication> open_windows_application(int& argc, char** argv) {
    const QtMessageHandler before = qInstallMessageHandler(hold_while_starting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(before);
    for (const HeldMessage& m : std::exchange(held, {})) {
        const QMessageLogContext context(m.file, m.line, m.function, m.category);
        qt_message_output(m.type, context, m.text);
    }
    return app;
}
