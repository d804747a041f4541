#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "batch/batch_options.h"
#include "batch/batch_table.h"
#include "batch/output_header.h"
#include "model/failure.h"

class QIODevice;
class ResultSink;

// How a batch ended; the values are the command's exit statuses: every row computed, some
// refused, or the batch could not run at all (its input unreadable, its output unwritable).
enum class BatchStatus { computed = 0, some_refused = 1, failed = 2 };

struct BatchOutcome {
    // Which of them could not be read or written, for `failed`: the input, the output or the
    // sheets; the command names the input's place before the reason of its failure.
    enum class Stage { none, input, output, sheets };

    BatchStatus status = BatchStatus::computed;
    Stage stage = Stage::none;
    // Of `failed`: what could not be read or written (the output's or a sheet's path, a sheet of
    // the input, an option; empty for the input as a whole), why, and the input's line where
    // reading stopped, or 0.
    beam::Failure failure;
    qint64 rows = 0;
    qint64 refused_rows = 0;
    qint64 sheets_left_out = 0; // by may_write_sheet
    qint64 refused_sheets = 0;  // of several read, those whose header could not be read

    // The failure's message, as shown.
    QString why() const { return QString::fromStdString(failure.why); }
};

struct RecordSourceOptions;
// The options of the input's source as the batch opens it: a CSV input's separator is decided
// from the rows that could be a table of beams' header.
RecordSourceOptions table_source_options(const BatchOptions& options = {});

struct TableHeader;
struct CsvRecord;
// One row of a table as the batch reads and computes it, for what opens a single beam: the
// row as read (its input refused when the batch refuses its cells), its line, whether the
// batch computes it and the message the batch gives it (why it refuses the row or its checks,
// or a warning of the checks).
struct ReadBeam {
    BatchRow row;
    QString sheet; // the worksheet it is on, of a workbook
    qint64 line = 0;
    bool computed = false;
    QString message;
};
// The row that `record` holds under `header`, as run_batch reads and computes it; nothing for
// a heading between groups of beams.
std::optional<ReadBeam> read_batch_row(const TableHeader& header, const CsvRecord& record);

// Reads a table of beams (CSV, or the worksheets of an .xlsx or .ods file that the options
// ask for, see WorkbookTables) from `in` and hands one output row for each of its rows but the
// headings, in their order, to `out`, which finishes when every row is in. `in` is read once,
// front to back (a pipe will do), and the rows are computed on several threads, a block at a
// time, so that memory does not grow with the table. A cell longer than cell_length_cap
// refuses its row; an input that cannot be read to its end (see CsvReader) fails the batch
// with the line where it stopped.
BatchOutcome run_batch(QIODevice& in, ResultSink& out, const BatchOptions& options);
// The same, written to `out` as CSV in UTF-8.
BatchOutcome run_batch(QIODevice& in, QIODevice& out, const BatchOptions& options);
