#pragma once

#include <QString>

#include <string>
#include <vector>

#include "model/failure.h"
#include "model/result_columns.h"

// One row of the output table, as cells: (its sheet,) the input row's name, its values in the order
// of beam::result_columns (none when the row was refused), its message (empty when computed without
// a fault), and in a table with check columns the cells of beam::check_columns (none when the row
// has no checks).
struct ResultRow {
    QString sheet; // the input's sheet, when the output names them
    QString name;
    std::vector<beam::ResultCell> values;
    QString message;
    std::vector<std::string> checks;
};

// Whether the output has the check columns after today's, and after them those of load
// combinations; only a table with them asks. In this order: a workbook's output has the most
// any of its tables asks for.
enum class CheckColumns { absent, present, combined };
// Whether the output's first column names the sheet of each row, as when several are read.
enum class SheetColumn : bool { absent, present };

struct OutputColumns {
    OutputColumns(CheckColumns checks = CheckColumns::absent,
                  SheetColumn sheet = SheetColumn::absent)
        : checks(checks), sheet(sheet) {}
    CheckColumns checks;
    SheetColumn sheet;
};

// Where the batch's rows go, in their order: the header first, then every row, then finish().
// A failure says what could not be written.
class ResultSink {
  public:
    virtual ~ResultSink() = default;
    virtual beam::Result<void> begin(const OutputColumns& columns) = 0;
    virtual beam::Result<void> add(const ResultRow& row) = 0;
    virtual beam::Result<void> finish() = 0;
};
