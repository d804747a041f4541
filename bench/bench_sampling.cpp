#include <benchmark/benchmark.h>

#include "bench/brief.h"
#include "model/qmd_series.h"
#include "tests/support/heaviest_beam.h"

namespace {

// One diagram: args are qmd (0 shear, 1 moment, 2 deflection) and fixed ends (0/1).
void BM_sample_qmd(benchmark::State& state) {
    TKaSlots ka;
    load_heaviest(ka, state.range(1) != 0);
    const auto q = static_cast<beam::Quantity>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(sample_qmd(ka, q, 9999));
}
BENCHMARK(BM_sample_qmd)
    ->ArgNames({"qmd", "fixed"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Apply(repeated<15>);

// The three diagrams of one calculation.
void BM_three_diagrams(benchmark::State& state) {
    TKaSlots ka;
    load_heaviest(ka, state.range(0) != 0);
    for (auto _ : state)
        for (auto q : {beam::Quantity::shear, beam::Quantity::moment, beam::Quantity::deflection})
            benchmark::DoNotOptimize(sample_qmd(ka, q, 9999));
}
BENCHMARK(BM_three_diagrams)
    ->ArgName("fixed")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(repeated<15>);

// For scale: the same three diagrams sample by sample through the point sums.
void BM_three_diagrams_pointwise(benchmark::State& state) {
    TKaSlots ka;
    load_heaviest(ka, state.range(0) != 0);
    std::vector<double> v(99991);
    for (auto _ : state) {
        for (int i = 0; i <= 99990; ++i)
            v[i] = calc_q_x(ka, i / 10.0);
        for (int i = 0; i <= 99990; ++i)
            v[i] = calc_m_x(ka, i / 10.0);
        for (int i = 0; i <= 99990; ++i)
            v[i] = calc_d_x(ka, i / 10.0);
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_three_diagrams_pointwise)
    ->ArgName("fixed")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(repeated<5>);

} // namespace

BENCHMARK_MAIN();
