#pragma once

// The program's command line: `simple-beam --batch IN.csv [-o OUT.csv]`, --help and
// --version. It needs no display.

// Whether an argument names one of the command line's own options (--batch, --batch=IN.csv,
// -o, -batch mistyped, ...): the program then runs the command line and opens no window.
bool asks_for_command_line(int argc, char** argv);

// Runs the command line and returns the exit status: 0 every row computed, 1 some row
// refused, 2 the batch could not run (a usage error, an unreadable input, an unwritable
// output), with nothing written to the output file then.
int run_command_line(int argc, char** argv);
