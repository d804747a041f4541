#pragma once

// The program's command line: `simple-beam --batch IN.csv [-o OUT.csv]`, --help and
// --version. It needs no display (see front_end.h for when it runs).

// Runs the command line and returns the exit status: 0 every row computed, 1 some row
// refused, 2 the batch could not run (a usage error, an unreadable input, an unwritable
// output), with nothing written to the output file then.
int run_command_line(int argc, char** argv);
