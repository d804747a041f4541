#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "batch/batch_run.h"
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

// A table of random beams through the batch, from reading to writing; args: rows, threads
// (0: one for each core).
void BM_batch(benchmark::State& state) {
    const long long rows = input_size(state.range(0), 20);
    BatchOptions options;
    options.threads = static_cast<int>(state.range(1));
    for (auto _ : state) {
        RandomBeams in(rows, 2026);
        in.open(QIODevice::ReadOnly);
        Discard out;
        out.open(QIODevice::WriteOnly);
        const BatchOutcome outcome = run_batch(in, out, options);
        if (outcome.status != BatchStatus::computed || outcome.rows != rows)
            state.SkipWithError("the batch did not compute every row");
    }
    state.counters["beams_per_s"] =
        benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MiB"] = peak_rss_mib();
}
// CPU time is the whole process's: on every core it is a multiple of the real time.
BENCHMARK(BM_batch)
    ->ArgNames({"rows", "threads"})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Apply(repeated<5>);
// Ten times the rows: the peak memory must stay where it was.
BENCHMARK(BM_batch)
    ->ArgNames({"rows", "threads"})
    ->Args({100000, 0})
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
