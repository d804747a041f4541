#include <benchmark/benchmark.h>

#include "bench/offscreen_main.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "sheet/calculation_sheet.h"
#include "sheet/sheet_files.h"

namespace {

// The longest span with all ten loads on, every type, as the window holds them.
beam::BeamTexts heaviest_beam() {
    beam::BeamTexts in;
    in.span = "9999";
    in.i = "43740000";
    in.e = "90000";
    using beam::LoadType;
    const beam::LoadTexts loads[10] = {{true, LoadType::uniform, "0", "0", "120"},
                                       {true, LoadType::point, "1234", "0", "800"},
                                       {true, LoadType::partial, "500", "3000", "450"},
                                       {true, LoadType::point, "9999", "0", "300"},
                                       {true, LoadType::partial, "0", "9999", "90"},
                                       {true, LoadType::uniform, "0", "0", "35"},
                                       {true, LoadType::partial, "7000", "2500", "999"},
                                       {true, LoadType::point, "0", "0", "1500"},
                                       {true, LoadType::partial, "4321", "1", "9999"},
                                       {true, LoadType::point, "5000", "0", "2500"}};
    std::copy(std::begin(loads), std::end(loads), in.loads.begin());
    return in;
}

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
BENCHMARK(BM_save_pdf_sheet)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return run_benchmarks_offscreen<QGuiApplication>(argc, argv);
}
