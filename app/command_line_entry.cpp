// The one name the command-line module exports; the layers linked into it stay hidden.

#include "app/command_line.h"

extern "C" __attribute__((visibility("default"))) int simple_beam_command_line(int argc,
                                                                               char** argv) {
    return run_command_line(argc, argv);
}
