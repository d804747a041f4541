#pragma once

#include <QString>

#include <optional>

#include "model/failure.h"
#include "tables/csv_reader.h"

class SpreadsheetReader;

// Where the batch's records come from: a CSV file, or a worksheet of a spreadsheet's file.
// Each gives the records as CsvReader does, a record's line being the row the user finds it
// on. The readers implement it; open_record_source (record_source.h) picks one for an input.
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
