#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "batch/batch_table.h"
#include "model/failure.h"

class QIODevice;
class ResultSink;
namespace beam {
struct BeamCalculation;
}

// How a batch ended; the values are the command's exit statuses: every row computed, some
// refused, or the batch could not run at all (its input unreadable, its output unwritable).
enum class BatchStatus { computed = 0, some_refused = 1, failed = 2 };

struct BatchOptions {
    int threads = 0; // 0: one for each core
    // The input's encoding; empty: decided from its bytes (see InputDecoder).
    QString encoding;
    // The separator of the input's cells: ',', '\t' or ';'; null: decided from its header.
    QChar delimiter;
    // The worksheet of a spreadsheet's file (.xlsx, .ods) to read, hidden or not; empty: the
    // first visible one that holds a table of beams (a header within its first rows); "*":
    // every visible one that holds one, in the workbook's order, each row's sheet named in the
    // output (see all_sheets).
    QString sheet;
    // The CSV output begins with a UTF-8 BOM.
    bool bom = true;
    // Told of every refused row, and of every computed row whose checks were refused (which
    // counts as refused too): the row's name (what), the message (why) and its line in the
    // input; with several sheets read, also of a sheet refused as a whole: its name, at its
    // header's line.
    std::function<void(const beam::Failure& refused)> report_refused;
    // Told which encoding was decided on, when it is not UTF-8 (see InputDecoder); of what the
    // header passed over; of a table's hidden rows; of which sheets were read and not.
    std::function<void(const QString& note)> report_note;
    // Told of every row passed over that is not blank, a heading between groups of beams: its
    // line in the input and the note.
    std::function<void(qint64 line, const QString& note)> report_passed;
    // With several sheets read ("*"), told of each before the notes and rows of it are told,
    // and of an empty name after the last, before the notes of the whole workbook.
    std::function<void(const QString& sheet)> report_sheet;
    // When set, makes the file of a computed row's sheet, on the thread that computed it; it
    // is written into `sheets_folder` (see SheetNames), never through a link found there.
    // The row's checks are there only when the model made them.
    std::function<QByteArray(const BatchRow& row, const beam::BeamCalculation& calc)> make_sheet;
    QString sheets_folder;
    // When set, asked before each sheet is written; false leaves that sheet out (the function
    // has told why) and the batch goes on, to fail at its end at Stage::sheets.
    std::function<bool(const QString& path)> may_write_sheet;
};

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

// BatchOptions::sheet asking for every sheet that holds a table of beams.
inline const QString all_sheets = QStringLiteral("*");

// The header of the output table.
extern const char* const batch_output_header;
struct OutputColumns;
// The same, led by the sheet column and followed by the check columns when the output has them.
std::string output_header(const OutputColumns& columns);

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
