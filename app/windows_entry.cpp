// The one name the windows' module exports: the program started without arguments.

#include "app/runtime_folder.h"
#include "app/windows_application.h"
#include "files/temporaries.h"
#include "ui/startup.h"

#include "model/program_texts.h"
#include "ui/U_Main.h"
#include "ui/widgets/number_text.h"

#include <QApplication>

extern "C" __attribute__((visibility("default"))) int simple_beam_windows(int argc, char** argv) {
    remove_temporaries_on_signals();
    const PrivateRuntimeFolder runtime; // outlives the application
    const auto app = open_windows_application(argc, argv);
    QApplication::setApplicationName(from_utf8(beam::program_text::title));
    // Lets the desktop match the windows to the installed entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.simplebeam.SimpleBeam"));
    const auto F_Main = create_windows();
    F_Main->show();
    return QApplication::exec();
}
