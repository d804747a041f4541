// One program for the windows and the command line: the program's own options ask for the
// command line, which needs no display; anything else opens the windows, and QApplication takes
// Qt's own options away. What it leaves is a table file to open in the window (with --row, the
// name of its beam, with --sheet its sheet), or not Qt's, and the command line tells what it is.

#include <QApplication>

#include "app/command_line.h"
#include "app/runtime_folder.h"
#include "app/windows_application.h"
#include "files/temporaries.h"
#include "model/program_texts.h"
#include "ui/U_Main.h"
#include "ui/beam_file_open.h"
#include "ui/startup.h"
#include "ui/widgets/number_text.h"

int main(int argc, char* argv[]) {
    if (asks_for_command_line(argc, argv))
        return run_command_line(argc, argv);
    remove_temporaries_on_signals();
    const PrivateRuntimeFolder runtime; // outlives the application
    auto app = open_windows_application(argc, argv);
    const auto opening = open_request(argc, argv);
    if (!opening) {
        app.reset();
        return refuse_arguments(opening.error());
    }
    if (argc > 1 && !*opening) {
        app.reset();
        return run_command_line(argc, argv);
    }
    QApplication::setApplicationName(from_utf8(beam::program_text::title));
    // Lets the desktop match the windows to the installed entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.simplebeam.SimpleBeam"));
    const auto F_Main = create_windows();
    F_Main->show();
    // Told in a message box over the window when it cannot be opened.
    if (*opening)
        BeamFileOpener::of(*F_Main)->open((*opening)->file, (*opening)->row, (*opening)->sheet);
    return QApplication::exec();
}
