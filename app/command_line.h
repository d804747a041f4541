#pragma once

#include <QString>

#include <optional>

#include "model/expected.h"

// The program's command line: `simple-beam --batch IN.csv [-o OUT.csv]`, --help and
// --version. It needs no display.

// Whether an argument names one of the command line's own options (--batch, --batch=IN.csv,
// -o, -batch mistyped, ...) but --sheet, which the window takes too: the program then runs the
// command line and opens no window.
bool asks_for_command_line(int argc, char** argv);

// Runs the command line and returns the exit status: 0 every row computed, 1 some row
// refused, 2 the batch could not run (a usage error, an unreadable input, an unwritable
// output), with nothing written to the output file then.
int run_command_line(int argc, char** argv);

// `simple-beam TABLE [--sheet SHEET] [--row NAME]`: the window opened on a beam of the table
// file, the row named NAME or, without it, its only row or one the user picks; of a workbook,
// on the sheet SHEET, or on any visible sheet with a table.
struct OpenRequest {
    QString file;
    std::optional<QString> row;
    QString sheet;
};
// What the arguments that Qt left ask of the window: nothing when they are none of these (the
// command line then tells what is wrong with them), or why --row cannot be read.
beam::Expected<std::optional<OpenRequest>, QString> open_request(int argc, char** argv);
// Refuses the arguments with the command line's usage; the exit status.
int refuse_arguments(const QString& why);
