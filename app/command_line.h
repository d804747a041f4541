#pragma once

// The program's command line: `simple-beam --batch IN.csv [-o OUT.csv]`, --help and
// --version. It needs no display; started without them, the program opens its windows.

// Whether the arguments ask for the command line rather than the windows.
bool wants_command_line(int argc, char** argv);

// Runs the command line and returns the exit status: 0 every row computed, 1 some row
// refused, 2 the batch could not run (a usage error, an unreadable input, an unwritable
// output), with nothing written to the output file then.
int run_command_line(int argc, char** argv);
