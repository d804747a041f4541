#pragma once

// The command line lives in a module of its own, beside the program, so that the window
// starts without loading the libraries only the batch uses (the spreadsheet readers and
// writers). Only `--batch`, `--help` and the like load it.

// Loads the module and runs its command line; returns its exit status, or 2 (the status of
// a batch that could not run) when the module cannot be loaded.
int run_command_line_module(int argc, char** argv);
