#include "batch/batch_run.h"

#include <QIODevice>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_messages.h"
#include "batch/batch_table.h"
#include "model/beam_calculation.h"
#include "batch/csv_reader.h"
#include "batch/csv_writer.h"
#include "batch/input_encoding.h"
#include "model/number_format.h"
#include "batch/sheet_names.h"
#include "files/output_file.h"

const char* const batch_output_header =
    "name,R1_kgf,R2_kgf,Qmax_kgf,Qmax_x_mm,Qmin_kgf,Qmin_x_mm,M1_kgfm,M2_kgfm,Mmax_kgfm,"
    "Mmax_x_mm,dmax_mm,dmax_x_mm,L_over_dmax,message";

namespace {

// Rows read and computed together; enough to keep every thread busy, few enough that
// memory stays small.
constexpr std::size_t block_rows = 256;
// No header needs more columns than this; a longer one is refused before it takes memory.
constexpr qsizetype header_cells = 256;
constexpr std::size_t sheet_block_rows = 16;
constexpr std::size_t value_columns = 13;

struct RowResult {
    std::string line;
    qint64 source_line = 0;
    QString name;
    QString message; // empty when computed
    QByteArray sheet;
};

RowResult compute_row(const BatchColumns& columns, const CsvRecord& record,
                      const BatchOptions& options) {
    RowResult result;
    result.source_line = record.line;
    const BatchRow row = columns.read(record);
    result.name = row.name;
    std::vector<std::string> cells{row.name.toStdString()};
    if (row.input) {
        // Each thread keeps its samples' memory from row to row.
        thread_local beam::BeamCalculation calc;
        beam::calculate_beam(*row.input, calc);
        if (calc.computed()) {
            if (options.make_sheet)
                result.sheet = options.make_sheet(row, calc);
            for (const beam::ResultItem& item : calc.items) {
                cells.push_back(beam::value_text(item.value, "."));
                if (item.position)
                    cells.push_back(beam::position_text(*item.position, "."));
            }
            cells.push_back(calc.ratio ? beam::fixed_text(*calc.ratio, 0, 0, ".") : std::string());
            cells.emplace_back();
            result.line = csv_record(cells);
            return result;
        }
        result.message = QString::fromStdString(calc.message);
    } else {
        result.message = row.message;
    }
    cells.resize(1 + value_columns);
    cells.push_back(result.message.toStdString());
    result.line = csv_record(cells);
    return result;
}

// Runs job(k) for k = 0 ... count - 1 on `threads` threads.
template <class Job> void run_parallel(std::size_t count, int threads, Job job) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k = next++; k < count; k = next++)
            job(k);
    };
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads && std::size_t(t) < count; ++t)
        helpers.emplace_back(work);
    work();
}

bool write_all(QIODevice& out, const std::string& text) {
    return out.write(text.data(), qint64(text.size())) == qint64(text.size());
}

} // namespace

BatchOutcome run_batch(QIODevice& in, QIODevice& out, const BatchOptions& options) {
    BatchOutcome outcome;
    using Failure = BatchOutcome::Failure;
    const auto fail = [&outcome](QString why, qint64 line = 0, Failure failure = Failure::input) {
        outcome.status = BatchStatus::failed;
        outcome.failure = failure;
        outcome.error = std::move(why);
        outcome.error_line = line;
        return outcome;
    };
    const auto fail_output = [&](QIODevice& device) {
        return fail(device.errorString(), 0, Failure::output);
    };

    const auto encoding = decide_encoding(in, options.encoding);
    if (const auto* error = std::get_if<EncodingError>(&encoding))
        return fail(error->message, error->line);
    CsvReader reader(in, std::get<InputEncoding>(encoding).name);
    reader.setCellCap(header_cells);
    const std::optional<CsvRecord> header = reader.next();
    if (reader.failed())
        return fail(reader.errorString());
    if (!header)
        return fail(batch_message::no_header());
    if (header->unterminated)
        return fail(batch_message::unterminated(batch_message::column_label(
                        {}, qsizetype(header->cells.size()) - 1 + header->dropped_cells)),
                    header->line);
    if (header->first_dropped_text >= 0)
        return fail(batch_message::too_many_columns(header_cells), header->line);
    auto columns_or_error = BatchColumns::from_header(header->cells);
    if (auto* error = std::get_if<QString>(&columns_or_error))
        return fail(*error, header->line);
    const BatchColumns& columns = std::get<BatchColumns>(columns_or_error);
    // One cell more than the header keeps what a row has beyond it in sight.
    reader.setCellCap(columns.count() + 1);

    const int threads = options.threads > 0
                            ? options.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // A spreadsheet takes UTF-8 for UTF-8 only with a BOM.
    const std::string bom = options.bom ? "\xEF\xBB\xBF" : "";
    if (!write_all(out, bom + batch_output_header + "\r\n"))
        return fail_output(out);

    SheetNames sheet_names(options.sheets_folder);
    std::vector<CsvRecord> block;
    std::vector<RowResult> results;
    while (true) {
        block.clear();
        // A block's sheets wait in memory until they are written.
        while (block.size() < (options.make_sheet ? sheet_block_rows : block_rows)) {
            std::optional<CsvRecord> record = reader.next();
            if (!record)
                break;
            block.push_back(std::move(*record));
        }
        if (reader.failed())
            return fail(reader.errorString());
        if (block.empty())
            break;
        results.assign(block.size(), {});
        run_parallel(block.size(), threads,
                     [&](std::size_t k) { results[k] = compute_row(columns, block[k], options); });
        for (const RowResult& r : results) {
            ++outcome.rows;
            if (r.message.isEmpty() && options.make_sheet) {
                const QString path = sheet_names.path_for(r.name, r.source_line);
                if (r.sheet.isEmpty())
                    return fail(QStringLiteral("%1 の計算書を作れません").arg(path), 0,
                                Failure::sheets);
                if (const auto written = write_file(path, r.sheet, Links::refuse); !written)
                    return fail(written.error(), 0, Failure::sheets);
            }
            if (!r.message.isEmpty()) {
                ++outcome.refused_rows;
                if (options.report_refused)
                    options.report_refused(r.source_line, r.message);
            }
            if (!write_all(out, r.line))
                return fail_output(out);
        }
    }
    if (outcome.refused_rows > 0)
        outcome.status = BatchStatus::some_refused;
    return outcome;
}
