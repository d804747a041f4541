#pragma once

#include <memory>

class QApplication;

// The windows' application. Where no display can be opened (neither DISPLAY nor
// WAYLAND_DISPLAY, or one that does not answer), Qt's platform plugin would end the program
// with lines in English and a core dump; instead the program says so in one line, pointing to
// --batch, and ends with status 2. Qt's other messages of the start are shown as before.
std::unique_ptr<QApplication> open_windows_application(int& argc, char** argv);
