#include <benchmark/benchmark.h>

#include "bench/brief.h"
#include "bench/offscreen_main.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "sheet/calculation_sheet.h"
#include "sheet/sheet_files.h"
#include "tests/support/heaviest_beam.h"

namespace {

// What Ctrl+S does once the path is chosen: the sheet made from the texts, painted and
// written as a PDF; with the member checks of an I-section when `checked`.
void save_pdf_sheet(benchmark::State& state, bool checked) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    const beam::BeamTexts in = heaviest_beam();
    beam::CheckTexts checks;
    checks.section = {beam::SectionShape::i_shape, "200", "400", "", "8", "13", "", "", ""};
    checks.limits = {"156", "90", "250", "20", "2"};
    for (auto _ : state) {
        CalculationSheet sheet(in, QDateTime::currentDateTime(), ".");
        if (checked)
            sheet.set_checks(checks);
        if (const auto written = write_sheet(sheet, path); !written)
            state.SkipWithError(written.error().why.c_str());
    }
    state.counters["file_KB"] = QFileInfo(path).size() / 1000.0;
}
void BM_save_pdf_sheet(benchmark::State& state) {
    save_pdf_sheet(state, false);
}
void BM_save_pdf_sheet_checked(benchmark::State& state) {
    save_pdf_sheet(state, true);
}
BENCHMARK(BM_save_pdf_sheet)->Unit(benchmark::kMillisecond)->Apply(repeated<15>);
BENCHMARK(BM_save_pdf_sheet_checked)->Unit(benchmark::kMillisecond)->Apply(repeated<15>);

} // namespace

int main(int argc, char** argv) {
    return run_benchmarks_offscreen<QGuiApplication>(argc, argv);
}
