#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <xlsxwriter.h>

#include "batch/batch_run.h"
#include "batch/xlsx_writer.h"
#include "bench/brief.h"
#include "bench/random_beams.h"

namespace {

// Takes the output and keeps none of it.
class Discard : public QIODevice {
  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

double peak_rss_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // KiB on Linux
}

enum class Checks { without, with, combined };

// The random beams with the check columns of a timber rectangle after theirs: the same
// beams, their I as typed, now also checked; combined, as すぎ in a region of deep snow, the
// loads' cases G, P, S, G, ... in turn: three combinations.
class WithChecks : public QIODevice {
  public:
    WithChecks(long long rows, unsigned seed, Checks checks)
        : beams_(rows, seed), combined_(checks == Checks::combined) {
        beams_.open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* data, qint64 size) override {
        while (pending_.size() < size) {
            QByteArray line = beams_.readLine();
            if (line.isEmpty())
                break;
            line.chop(1);
            // Z and A of 120 x 240 typed: a section's own I would differ from the beams'.
            line += header_done_ ? ",1152000,28800,10.3,0.88,300,,2.0"
                                 : ",Z,A,fb,fs,n,limit_mm,creep";
            if (combined_)
                line += header_done_ ? ",すぎ,多雪,G,P,S,G,P,S,G,P,S,G"
                                     : ",material,snow_region,case1,case2,case3,case4,case5,"
                                       "case6,case7,case8,case9,case10";
            line += '\n';
            header_done_ = true;
            pending_ += line;
        }
        const qint64 n = std::min<qint64>(size, pending_.size());
        std::copy_n(pending_.constData(), n, data);
        pending_.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    RandomBeams beams_;
    bool combined_;
    QByteArray pending_;
    bool header_done_ = false;
};

enum class Output { csv, xlsx };

BatchOutcome run_to(QIODevice& in, QIODevice& out, Output format, const BatchOptions& options) {
    if (format == Output::csv)
        return run_batch(in, out, options);
    auto workbook = XlsxWriter::open(out, QStringLiteral("bench.xlsx"));
    if (!workbook) {
        BatchOutcome failed;
        failed.status = BatchStatus::failed;
        return failed;
    }
    return run_batch(in, **workbook, options);
}

std::unique_ptr<QIODevice> random_table(long long rows, Checks checks) {
    std::unique_ptr<QIODevice> table;
    if (checks != Checks::without)
        table = std::make_unique<WithChecks>(rows, 2026, checks);
    else
        table = std::make_unique<RandomBeams>(rows, 2026);
    table->open(QIODevice::ReadOnly);
    return table;
}

// A table of random beams through the batch, from reading to writing; args: rows, threads
// (0: one for each core).
template <Output format, Checks checks = Checks::without> void BM_batch(benchmark::State& state) {
    const long long rows = input_size(state.range(0), 20);
    BatchOptions options;
    options.threads = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const auto table = random_table(rows, checks);
        QIODevice& in = *table;
        Discard out;
        out.open(QIODevice::WriteOnly);
        const BatchOutcome outcome = run_to(in, out, format, options);
        if (outcome.status != BatchStatus::computed || outcome.rows != rows)
            state.SkipWithError("the batch did not compute every row");
    }
    state.counters["beams_per_s"] =
        benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MiB"] = peak_rss_mib();
}

// The random table as a workbook of one sheet, numbers as numbers, as a spreadsheet keeps it.
QByteArray table_workbook(long long rows) {
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("beams.xlsx")).toLocal8Bit();
    lxw_workbook* book = workbook_new(path.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    RandomBeams table(rows, 2026);
    table.open(QIODevice::ReadOnly);
    for (lxw_row_t r = 0;; ++r) {
        const QByteArray line = table.readLine().trimmed();
        if (line.isEmpty())
            break;
        const QList<QByteArray> cells = line.split(',');
        for (lxw_col_t c = 0; c < lxw_col_t(cells.size()); ++c) {
            bool number = false;
            const double value = cells[c].toDouble(&number);
            if (number && r > 0)
                worksheet_write_number(sheet, r, c, value, nullptr);
            else if (!cells[c].isEmpty())
                worksheet_write_string(sheet, r, c, cells[c].constData(), nullptr);
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same beams read from a workbook, the results written as CSV; args as BM_batch.
void BM_batch_from_xlsx(benchmark::State& state) {
    const long long rows = input_size(state.range(0), 20);
    QByteArray workbook = table_workbook(rows);
    BatchOptions options;
    options.threads = static_cast<int>(state.range(1));
    for (auto _ : state) {
        QBuffer in(&workbook);
        in.open(QIODevice::ReadOnly);
        Discard out;
        out.open(QIODevice::WriteOnly);
        const BatchOutcome outcome = run_batch(in, out, options);
        if (outcome.status != BatchStatus::computed || outcome.rows != rows)
            state.SkipWithError("the batch did not compute every row of the workbook");
    }
    state.counters["beams_per_s"] =
        benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MiB"] = peak_rss_mib();
}

// Each output on its own, so that the peak memory is its own: --benchmark_filter=csv or xlsx.
void BM_batch_csv(benchmark::State& state) {
    BM_batch<Output::csv>(state);
}
// The workbook is put together in TMPDIR and its bytes discarded.
void BM_batch_xlsx(benchmark::State& state) {
    BM_batch<Output::xlsx>(state);
}
// The same beams with check columns: the checks must cost little beside the beams.
void BM_batch_csv_checks(benchmark::State& state) {
    BM_batch<Output::csv, Checks::with>(state);
}
// Under three combinations, each slot sampled once for the beam and its case: at most 1.5 times
// the checks above.
void BM_batch_csv_combinations(benchmark::State& state) {
    BM_batch<Output::csv, Checks::combined>(state);
}
void BM_batch_xlsx_checks(benchmark::State& state) {
    BM_batch<Output::xlsx, Checks::with>(state);
}
// The workbook's writer alone, on one thread, as the batch feeds it: rows of a name and
// thirteen values; what it takes per row bounds the batch on any number of cores.
void BM_xlsx_rows(benchmark::State& state) {
    const long long rows = input_size(state.range(0), 20);
    ResultRow row;
    row.name = QStringLiteral("B1 居間");
    for (const char* value : {"423.00", "-423.00", "423.00", "0.0", "-423.00", "3640.0", "0.00",
                              "0.00", "521.43", "1820.0", "16.37", "1820.0", "222"})
        row.values.push_back({value, "kgf"});
    for (auto _ : state) {
        Discard out;
        out.open(QIODevice::WriteOnly);
        auto workbook = XlsxWriter::open(out, QStringLiteral("bench.xlsx"));
        bool written = workbook && (*workbook)->begin(CheckColumns::absent);
        for (long long k = 0; written && k < rows; ++k)
            written = bool((*workbook)->add(row));
        if (!written || !(*workbook)->finish())
            state.SkipWithError("the workbook was not written");
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_xlsx_rows)
    ->ArgName("rows")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(repeated<5>);

// CPU time is the whole process's: on every core it is a multiple of the real time.
void timed(benchmark::internal::Benchmark* b) {
    b->ArgNames({"rows", "threads"})
        ->Args({10000, 1})
        ->Args({10000, 0})
        ->Unit(benchmark::kSecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Iterations(1)
        ->Apply(repeated<5>);
}
// Ten times the rows: the peak memory must stay where it was.
void ten_times(benchmark::internal::Benchmark* b) {
    b->ArgNames({"rows", "threads"})
        ->Args({100000, 0})
        ->Unit(benchmark::kSecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Iterations(1);
}
BENCHMARK(BM_batch_csv)->Apply(timed);
BENCHMARK(BM_batch_csv_checks)->Apply(timed);
BENCHMARK(BM_batch_csv_combinations)->Apply(timed);
BENCHMARK(BM_batch_xlsx)->Apply(timed);
BENCHMARK(BM_batch_xlsx_checks)->Apply(timed);
BENCHMARK(BM_batch_from_xlsx)->Apply(timed);
BENCHMARK(BM_batch_csv)->Apply(ten_times);
BENCHMARK(BM_batch_xlsx)->Apply(ten_times);

} // namespace

BENCHMARK_MAIN();
