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
// written as a PDF.
void BM_save_pdf_sheet(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    const beam::BeamTexts in = heaviest_beam();
    for (auto _ : state) {
        const CalculationSheet sheet(in, QDateTime::currentDateTime(), ".");
        if (const auto written = write_sheet(sheet, path); !written)
            state.SkipWithError(qPrintable(written.error()));
    }
    state.counters["file_KB"] = QFileInfo(path).size() / 1000.0;
}
BENCHMARK(BM_save_pdf_sheet)->Unit(benchmark::kMillisecond)->Apply(repeated<15>);

} // namespace

int main(int argc, char** argv) {
    return run_benchmarks_offscreen<QGuiApplication>(argc, argv);
}
