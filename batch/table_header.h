#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "batch/batch_table.h"
#include "model/failure.h"

class RecordSource;

// The header of a table, read as columns; its cells serve the messages.
struct TableHeader {
    BatchColumns columns;
    std::vector<QString> names;
};

// Why a table's header cannot be read, at which row; `found` is false when none of its first
// rows holds the required columns (a sheet of other things than beams) and the reader did not
// fail.
struct HeaderError {
    beam::Failure failure;
    bool found = true;
};

// Reads the header from the first rows of the table: the first row that holds the required
// columns (see header_rules.h), within header_rules::header_search_rows rows; the rows above
// it (a title) are passed over, and so is a row of units directly under it. `note` is told
// of both and of the columns ignored. Failing that, the row that holds the most required
// columns says why it is no header; when none holds any, the table has none. The reader is
// left at the first row of beams.
beam::Expected<TableHeader, HeaderError>
read_table_header(RecordSource& reader, const std::function<void(const QString&)>& note);
