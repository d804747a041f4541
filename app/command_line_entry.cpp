// The one name the command-line module exports; everything else in it stays hidden, so its
// copies of the shared layers never meet the program's.

#include "app/command_line.h"

extern "C" __attribute__((visibility("default"))) int simple_beam_command_line(int argc,
                                                                               char** argv) {
    return run_command_line(argc, argv);
}
