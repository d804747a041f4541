#include <benchmark/benchmark.h>

#include "bench/brief.h"
#include "bench/offscreen_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

#include "ui/U_Main.h"
#include "ui/startup.h"
#include "ui/widgets/digit_edit.h"

namespace {

// A whole calculation request without its modal display: the load checks, the transfer
// both ways, the three samplings, the three drawings of 99991 segments and the labels.
// Longest span, all ten loads on, every type.
void BM_calculation_request(benchmark::State& state) {
    const auto F_Main = create_windows();
    F_Main->E_l->setText(QStringLiteral("9999"));
    struct {
        int type;
        const char *a, *b, *w;
    } const rows[10] = {{0, "0", "0", "120"},       {1, "1234", "0", "800"},
                        {2, "500", "3000", "450"},  {1, "9999", "0", "300"},
                        {2, "0", "9999", "90"},     {0, "0", "0", "35"},
                        {2, "7000", "2500", "999"}, {1, "0", "0", "1500"},
                        {2, "4321", "1", "9999"},   {1, "5000", "0", "2500"}};
    for (int i = 0; i < 10; ++i) {
        const TKajuRow& r = F_Main->kaju[i];
        r.ch->setChecked(true);
        r.cb->setCurrentIndex(rows[i].type);
        r.ea->setText(QString::fromLatin1(rows[i].a));
        r.eb->setText(QString::fromLatin1(rows[i].b));
        r.ew->setText(QString::fromLatin1(rows[i].w));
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
