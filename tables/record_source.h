#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "model/failure.h"
#include "tables/records.h"

class QIODevice;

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
