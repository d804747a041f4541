#include <benchmark/benchmark.h>

#include "bench/brief.h"
#include "bench/offscreen_main.h"

#include <QApplication>

#include "tests/support/heaviest_beam.h"
#include "tests/support/load_row.h"
#include "ui/U_Main.h"
#include "ui/startup.h"
#include "ui/widgets/digit_edit.h"

namespace {

// A whole calculation request without its modal display: the load checks, the transfer
// both ways, the three samplings, the three drawings of 99991 segments and the labels.
// Longest span, all ten loads on, every type.
void BM_calculation_request(benchmark::State& state) {
    const auto F_Main = create_windows();
    F_Main->E_l->setText(QString::number(heaviest_span));
    for (std::size_t i = 0; i < heaviest_loads.size(); ++i) {
        const HeaviestLoad& load = heaviest_loads[i];
        fill_load_row(F_Main->kaju[i], load.type, QString::number(load.a), QString::number(load.b),
                      QString::number(load.w));
    }
    for (auto _ : state)
        if (!F_Main->calculate())
            state.SkipWithError("the request was refused");
}
BENCHMARK(BM_calculation_request)->Unit(benchmark::kMillisecond)->Apply(repeated<15>);

} // namespace

int main(int argc, char** argv) {
    return run_benchmarks_offscreen<QApplication>(argc, argv);
}
