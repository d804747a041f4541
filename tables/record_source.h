#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/failure.h"
#include "tables/csv_reader.h"

class QIODevice;
class SpreadsheetReader;

// Where the batch's records come from: a CSV file, or a worksheet of a spreadsheet's file.
// Each gives the records as CsvReader does, a record's line being the row the user finds it
// on.
class RecordSource {
  public:
    virtual ~RecordSource() = default;
    // The next record that is not blank, or nothing at the end or after a failure.
    virtual std::optional<CsvRecord> next() = 0;
    // Why the reading stopped before the end, and at which line (or 0); null while it reads.
    virtual const beam::Failure* failure() const = 0;
    // The line (row) of the last record given, or 0.
    virtual qint64 recordLine() const = 0;
    // At most this many cells of a record are kept; the rest are only counted.
    virtual void setCellCap(qsizetype cap) = 0;
    // Gives the record back, to be the next one again.
    virtual void put_back(CsvRecord record) = 0;
    // A spreadsheet's file, whose sheets are read one at a time; nothing for CSV.
    virtual SpreadsheetReader* workbook() { return nullptr; }
};

struct RecordSourceOptions {
    QString encoding;                                // of a CSV input; empty: from its bytes
    std::function<void(const QString&)> report_note; // of a CSV input's encoding
    QString sheet;   // given for a spreadsheet, whose sheets the caller picks; refused for CSV
    QChar delimiter; // of a CSV input: ',', '\t' or ';'; null: decided from its header
    // Of a CSV input without a delimiter: whether a record is the table's header, looked for
    // in the first `header_rows` records; without it, the separator is ','.
    std::function<bool(const std::vector<QString>&)> is_header;
    int header_rows = 0;
};

// The source that the input's first bytes call for: a spreadsheet's file (a zip: .xlsx,
// .ods), else CSV, whose separator is decided here from the rows that could be its header. What
// cannot be read at all (a legacy or encrypted workbook, a zip that holds no table) is refused
// here; the option --sheet given for CSV is refused as a failure of "--sheet".
beam::Result<std::unique_ptr<RecordSource>> open_record_source(QIODevice& in,
                                                               const RecordSourceOptions& options);
