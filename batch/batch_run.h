#pragma once

#include <QString>

#include <functional>

class QIODevice;

// How a batch ended; the values are the command's exit statuses: every row computed, some
// refused, or the batch could not run at all (its input unreadable, its output unwritable).
enum class BatchStatus { computed = 0, some_refused = 1, failed = 2 };

struct BatchOptions {
    int threads = 0; // 0: one for each core
    // Told of every refused row: its line in the input and the message.
    std::function<void(qint64 line, const QString& message)> refused;
};

struct BatchOutcome {
    BatchStatus status = BatchStatus::computed;
    QString error;              // why the batch could not run, for `failed`
    qint64 error_line = 0;      // the input's line that it could not read, or 0
    bool output_failed = false; // the output, not the input, failed
    qint64 rows = 0;
    qint64 refused = 0;
};

// The header of the output table.
extern const char* const batch_output_header;

// Reads a table of beams from `in` and writes one output row for each of its rows, in
// their order, to `out`. The rows are computed on several threads, a block at a time, so
// that memory does not grow with the table.
BatchOutcome run_batch(QIODevice& in, QIODevice& out, const BatchOptions& options);
