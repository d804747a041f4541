#pragma once

#include <QString>

#include <vector>

#include "batch/batch_run.h"
#include "model/expected.h"
#include "model/failure.h"

// The beams of a table file (.csv, .xlsx, .ods) as `--batch` reads them, for the window to open
// one: the same sources, header, heading and units rows and sheets (as --sheet NAME reads
// them, or --sheet '*': every visible sheet that holds a table of beams), each row computed as
// the batch computes it to learn whether the batch refuses it. The file is read as
// files/input_file.h reads a file for a window (a regular file, without blocking the window),
// and at most beam_file_rows rows of at most beam_file_length characters in all are kept, of
// all its sheets; a larger table is refused, naming the limit.
inline constexpr std::size_t beam_file_rows = 5000;
inline constexpr qsizetype beam_file_length = qsizetype(1) << 23;

// The beams of the table in their order, or why the file cannot be read: `what` is the path,
// `why` the path once (with the line where reading stopped) and the batch's reason. Of a
// workbook, `sheet` names the one sheet to read, hidden or not; empty, every visible sheet
// with a table is read, each beam naming its sheet. A CSV file refuses a sheet named.
beam::Result<std::vector<ReadBeam>> read_beam_file(const QString& path, const QString& sheet = {});

// The batch's message of a refused or warned row, as the batch reports it: path:line: message.
QString beam_file_message(const QString& path, const ReadBeam& beam);
