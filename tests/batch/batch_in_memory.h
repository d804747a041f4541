#pragma once

#include <QBuffer>

#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "tables/csv_reader.h"

// A batch run on a table held in memory, and its output.
struct BatchInMemory {
    BatchOutcome outcome;
    QByteArray output;
};

inline BatchInMemory run_in_memory(const std::string& table, const BatchOptions& options = {}) {
    QByteArray in_bytes = QByteArray::fromStdString(table);
    QBuffer in(&in_bytes);
    in.open(QIODevice::ReadOnly);
    BatchInMemory run;
    QBuffer out(&run.output);
    out.open(QIODevice::WriteOnly);
    run.outcome = run_batch(in, out, options);
    return run;
}

// The records of a CSV text, as the batch's reader reads them.
inline std::vector<std::vector<QString>> csv_records(QByteArray text) {
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    std::vector<std::vector<QString>> records;
    while (auto record = reader.next())
        records.push_back(std::move(record->cells));
    return records;
}
