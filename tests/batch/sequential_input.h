#pragma once

#include <QBuffer>
#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "batch/batch_run.h"

// Input as a pipe gives it: read once, front to back, never sought, in pieces of at most
// `piece` bytes. `more` is asked for the bytes that follow, until it gives none, so that an
// input of any size, or one without end, need not sit in memory.
class SequentialInput : public QIODevice {
  public:
    explicit SequentialInput(std::function<std::string()> more, qint64 piece = 4096)
        : more_(std::move(more)), piece_(piece) {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    qint64 bytes_read() const { return read_; }

  protected:
    qint64 readData(char* data, qint64 size) override {
        if (pending_.empty())
            pending_ = more_();
        const auto n = std::min({size, piece_, qint64(pending_.size())});
        std::copy_n(pending_.data(), n, data);
        pending_.erase(0, std::size_t(n));
        read_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    std::function<std::string()> more_;
    qint64 piece_;
    std::string pending_;
    qint64 read_ = 0;
};

// The bytes once, then nothing.
inline std::function<std::string()> once(std::string bytes) {
    return [bytes = std::move(bytes), given = false]() mutable {
        return std::exchange(given, true) ? std::string() : bytes;
    };
}

// The batch's output, and what it noted, of a table read from a sequential device.
struct SequentialRun {
    BatchOutcome outcome;
    QByteArray output;
    QStringList notes;
};

inline SequentialRun run_sequential(QIODevice& in, BatchOptions options = {}) {
    SequentialRun run;
    options.report_note = [&run](const QString& note) { run.notes << note; };
    QBuffer out(&run.output);
    out.open(QIODevice::WriteOnly);
    run.outcome = run_batch(in, out, options);
    return run;
}
