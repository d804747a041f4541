#pragma once

#include <QString>

#include <vector>

#include "model/expected.h"
#include "model/result_columns.h"

// One row of the output table, as cells: the input row's name, its values in the order of
// beam::result_columns (none when the row was refused), and its message (empty when computed).
struct ResultRow {
    QString name;
    std::vector<beam::ResultCell> values;
    QString message;
};

// Where the batch's rows go, in their order: the header first, then every row, then finish().
// A failure names what could not be written.
class ResultSink {
  public:
    virtual ~ResultSink() = default;
    virtual beam::Expected<void, QString> begin() = 0;
    virtual beam::Expected<void, QString> add(const ResultRow& row) = 0;
    virtual beam::Expected<void, QString> finish() = 0;
};
