#pragma once

// The program is a small launcher. The windows and the command line are modules beside it,
// each loaded only when asked for: the window starts without the libraries that only the
// batch uses, and the batch without the windows' libraries.

// The address of `entry` in the module at `path_from_program` (relative to the program's own
// folder), or nullptr after telling why on standard error.
void* module_entry(const char* path_from_program, const char* entry);

// The status of a program that could not run.
constexpr int cannot_run = 2;
