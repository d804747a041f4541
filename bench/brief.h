#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

// Under the tests (BEAM_BENCH_BRIEF set) every benchmark runs once on a small input: that
// proves it still runs, and its timing means nothing.
inline bool brief_run() {
    static const bool brief = std::getenv("BEAM_BENCH_BRIEF") != nullptr;
    return brief;
}

// The input size: the given one, or the small one in a brief run.
inline long long input_size(long long full, long long brief) {
    return brief_run() ? brief : full;
}

// Repeated N times for a median, or run once in a brief run.
template <int N> void repeated(benchmark::internal::Benchmark* b) {
    if (brief_run())
        b->Iterations(1)->Repetitions(1);
    else
        b->Repetitions(N)->ReportAggregatesOnly(true);
}
