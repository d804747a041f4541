#include "app/command_line_module.h"
#include "app/front_end.h"
#include "ui/startup.h"

#include "model/program_texts.h"
#include "ui/U_Main.h"
#include "ui/widgets/number_text.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (wants_command_line(argc, argv))
        return run_command_line_module(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(from_utf8(beam::program_text::title));
    // Lets the desktop match the windows to the installed entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.simplebeam.SimpleBeam"));
    const auto F_Main = create_windows();
    F_Main->show();
    return QApplication::exec();
}
