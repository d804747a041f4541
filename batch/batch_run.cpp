#include "batch/batch_run.h"

#include <QIODevice>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_messages.h"
#include "batch/batch_table.h"
#include "batch/header_rules.h"
#include "batch/output_header.h"
#include "batch/result_sink.h"
#include "batch/sheet_names.h"
#include "batch/table_header.h"
#include "batch/workbook_tables.h"
#include "design/combination_checks.h"
#include "design/material_checks.h"
#include "design/member_check.h"
#include "files/output_file.h"
#include "files/output_target.h"
#include "model/beam_calculation.h"
#include "model/expected.h"
#include "model/result_columns.h"
#include "tables/cell_text.h"
#include "tables/csv_reader.h"
#include "tables/csv_writer.h"
#include "tables/record_source.h"
#include "tables/spreadsheet_reader.h"

namespace {

// Rows read and computed together; enough to keep every thread busy, few enough that
// memory stays small.
constexpr std::size_t block_rows = 256;
// Nor more characters than this, whatever their rows hold.
constexpr qsizetype block_length = qsizetype(1) << 23;
constexpr std::size_t sheet_block_rows = 16;

struct RowResult {
    ResultRow row;
    qint64 source_line = 0;
    QByteArray sheet;
    bool hidden = false;            // its row is hidden in the sheet
    std::optional<QString> heading; // a heading passed over, not a beam
};

// The check cells of a computed row; a row whose checks the model refuses keeps them empty,
// and has them no more, so that its sheet has no check block. A section whose I is not the
// row's keeps its figures, with a message that counts the row as one refused.
// The cells of a member checked, the allowable stresses used last.
void put_checks(const beam::MemberCheck& checked, ResultRow& out) {
    const auto cells = beam::check_cells(checked.result, ".");
    const auto allowable = beam::allowable_cells(checked.result, ".");
    out.checks.assign(cells.begin(), cells.end());
    out.checks.insert(out.checks.end(), allowable.begin(), allowable.end());
    if (const std::string told = beam::i_mismatch(checked, "."); !told.empty())
        out.message = batch_message::check_warning(QString::fromStdString(told));
}

// The checks of a row's member, read before its beam is computed, so that a member under
// combinations has them weighed from the very samples of its beam.
struct MemberChecks {
    std::optional<beam::Result<beam::Member>> member;           // none: the row has no checks
    std::optional<beam::Result<beam::CombinedChecks>> combined; // a member under combinations
};

// The row's beam computed into `calc`, and the checks of its member that come with it.
MemberChecks calculate(const BatchColumns& columns, const BatchRow& row,
                       beam::BeamCalculation& calc) {
    MemberChecks checks;
    if (columns.has_checks() && row.checks)
        checks.member = beam::parse_member(*row.checks, ".");
    if (checks.member && *checks.member && (*checks.member)->loading)
        checks.combined = beam::calculate_combinations(**checks.member, *row.input, calc, ".");
    else
        beam::calculate_beam(*row.input, calc);
    return checks;
}

// A member checked under its combinations: the governing one's cells (its deflection that of
// G+P), then those of the combinations.
beam::Result<void> put_combinations(const beam::Member& member,
                                    const beam::Result<beam::CombinedChecks>& checks,
                                    const beam::BeamCalculation& calc, ResultRow& out) {
    if (!checks)
        return beam::unexpected(checks.error());
    put_checks({member.section, member.limits, checks->combinations[checks->governing].result,
                calc.moment_of_area},
               out);
    const auto cells = beam::combination_cells(*checks, member.loading->self_weight, ".");
    out.checks.insert(out.checks.end(), cells.begin(), cells.end());
    return {};
}

beam::Result<void> put_member(const MemberChecks& checks, const beam::BeamCalculation& calc,
                              ResultRow& out) {
    const beam::Result<beam::Member>& member = *checks.member;
    if (!member)
        return beam::unexpected(member.error());
    if (checks.combined)
        return put_combinations(*member, *checks.combined, calc, out);
    put_checks(beam::check_member(*member, calc), out);
    return {};
}

void add_checks(const BatchColumns& columns, const CsvRecord& record, const MemberChecks& checks,
                const beam::BeamCalculation& calc, BatchRow& row, ResultRow& out) {
    if (row.checks) {
        const auto put = put_member(checks, calc, out);
        if (put)
            return;
        out.checks.clear();
        row.checks.reset();
        row.checks_refused = columns.check_refusal(put.error(), record);
    }
    out.message = row.checks_refused;
}

// The row as read is left in `row`, its checks gone when the model refused them.
RowResult compute_row(const BatchColumns& columns, const CsvRecord& record,
                      const BatchOptions& options, BatchRow& row) {
    RowResult result;
    result.source_line = record.line;
    result.hidden = record.hidden;
    row = columns.read(record);
    result.row.name = row.name;
    if (row.input) {
        // Each thread keeps its samples' memory from row to row.
        thread_local beam::BeamCalculation calc;
        const MemberChecks checks = calculate(columns, row, calc);
        if (calc.computed()) {
            if (columns.has_checks())
                add_checks(columns, record, checks, calc, row, result.row);
            if (options.make_sheet)
                result.sheet = options.make_sheet(row, calc);
            result.row.values = beam::result_cells(calc.items, calc.ratio, ".");
            return result;
        }
        result.row.message = QString::fromStdString(calc.message);
    } else {
        result.row.message = row.input.error();
    }
    return result;
}

// The output as CSV in UTF-8.
class CsvSink : public ResultSink {
  public:
    CsvSink(QIODevice& out, bool bom) : out_(out), bom_(bom) {}

    beam::Result<void> begin(const OutputColumns& columns) override {
        checks_ = columns.checks;
        sheet_ = columns.sheet;
        // A spreadsheet takes UTF-8 for UTF-8 only with a BOM.
        const std::string bom = bom_ ? "\xEF\xBB\xBF" : "";
        return write(bom + output_header(columns) + "\r\n");
    }

    beam::Result<void> add(const ResultRow& row) override {
        // A refused row keeps its value cells, empty; texts never run as formulas.
        std::vector<std::string> cells{text_cell(row.name.toStdString())};
        for (const beam::ResultCell& cell : row.values)
            cells.push_back(cell.value);
        cells.resize(1 + beam::result_columns.size());
        cells.push_back(text_cell(row.message.toStdString()));
        if (checks_ != CheckColumns::absent) {
            const std::size_t columns =
                beam::check_columns.size() + beam::allowable_columns.size() +
                (checks_ == CheckColumns::combined ? beam::combination_columns.size() : 0);
            cells.insert(cells.end(), row.checks.begin(), row.checks.end());
            cells.resize(cells.size() + columns - row.checks.size());
        }
        if (sheet_ == SheetColumn::present)
            cells.insert(cells.begin(), text_cell(row.sheet.toStdString()));
        return write(csv_record(cells));
    }

    beam::Result<void> finish() override { return {}; }

  private:
    beam::Result<void> write(const std::string& text) {
        if (out_.write(text.data(), qint64(text.size())) != qint64(text.size()))
            return beam::unexpected(make_failure({}, out_.errorString()));
        return {};
    }

    QIODevice& out_;
    bool bom_;
    CheckColumns checks_ = CheckColumns::absent;
    SheetColumn sheet_ = SheetColumn::absent;
};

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

// A header's name as the columns were found by it: without the blanks around it.
QString header_name(const std::vector<QString>& header, qsizetype k) {
    return k < qsizetype(header.size()) ? without_blanks(header[k]) : QString();
}

// Refuses a row whose cells the reader had to cut: it is not the row that the file holds.
std::optional<QString> cut_cells(const CsvRecord& record, const std::vector<QString>& header) {
    if (record.long_cell >= 0) {
        const auto k = qsizetype(record.long_cell);
        return table_message::long_cell(table_message::column_label(header_name(header, k), k),
                                        record.cells[k], cell_length_cap);
    }
    if (record.long_record)
        return table_message::long_record(record_length_cap);
    return std::nullopt;
}

RowResult refused_row(const BatchColumns& columns, const CsvRecord& record, QString message) {
    RowResult result;
    result.source_line = record.line;
    result.hidden = record.hidden;
    result.row.name = columns.read(record).name;
    result.row.message = std::move(message);
    return result;
}

RowResult heading_row(const CsvRecord& record, QString text) {
    RowResult result;
    result.source_line = record.line;
    result.heading = std::move(text);
    return result;
}

using Header = TableHeader;

// The next records, as many as a block takes; none at the end of the input.
beam::Result<void> read_block(RecordSource& reader, std::vector<CsvRecord>& block,
                              std::size_t rows) {
    block.clear();
    qsizetype length = 0;
    while (block.size() < rows && length < block_length) {
        std::optional<CsvRecord> record = reader.next();
        if (!record)
            break;
        length += record->length;
        block.push_back(std::move(*record));
    }
    if (const beam::Failure* failure = reader.failure())
        return beam::unexpected(*failure);
    return {};
}

std::vector<RowResult> compute_block(const Header& header, const std::vector<CsvRecord>& block,
                                     const BatchOptions& options, int threads) {
    std::vector<RowResult> results(block.size());
    run_parallel(block.size(), threads, [&](std::size_t k) {
        if (auto why = cut_cells(block[k], header.names))
            results[k] = refused_row(header.columns, block[k], std::move(*why));
        else if (auto heading = header.columns.heading(block[k]))
            results[k] = heading_row(block[k], std::move(*heading));
        else {
            BatchRow row;
            results[k] = compute_row(header.columns, block[k], options, row);
        }
    });
    return results;
}

beam::Result<void> write_sheets(const std::vector<RowResult>& results, SheetNames& names,
                                const BatchOptions& options, BatchOutcome& outcome) {
    for (const RowResult& r : results)
        if (!r.row.values.empty()) {
            const QString path = names.path_for(r.row.name, r.source_line);
            if (r.sheet.isEmpty())
                return beam::unexpected(file_failure(
                    path, QStringLiteral("%1 の計算書を作れません").arg(shown_path(path))));
            if (options.may_write_sheet && !options.may_write_sheet(path)) {
                ++outcome.sheets_left_out;
                continue;
            }
            if (auto written = write_file(path, r.sheet, Links::refuse); !written)
                return written;
        }
    return {};
}

// Of one table: its sheet in the output, and its hidden rows computed.
struct Tally {
    QString sheet;
    qint64 hidden = 0;
};

beam::Result<void> write_rows(std::vector<RowResult>& results, ResultSink& out,
                              const BatchOptions& options, BatchOutcome& outcome, Tally& tally) {
    for (RowResult& r : results) {
        if (r.heading) {
            if (options.report_passed)
                options.report_passed(r.source_line, batch_message::heading_row(*r.heading));
            continue;
        }
        ++outcome.rows;
        tally.hidden += r.hidden ? 1 : 0;
        if (!r.row.message.isEmpty()) {
            ++outcome.refused_rows;
            if (options.report_refused)
                options.report_refused(make_failure(r.row.name, r.row.message, r.source_line));
        }
        r.row.sheet = tally.sheet;
        if (auto written = out.add(r.row); !written)
            return written;
    }
    return {};
}

int thread_count(const BatchOptions& options) {
    return options.threads > 0 ? options.threads
                               : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Why the batch stopped: which of its parts could not be read or written, what, why, and where
// in the input.
struct Stop {
    BatchOutcome::Stage stage;
    beam::Failure failure;
};

Stop input_stop(beam::Failure failure) {
    return {BatchOutcome::Stage::input, std::move(failure)};
}

// Computes the rows of one table after another into the output, a block at a time.
class TableRun {
  public:
    TableRun(ResultSink& out, const BatchOptions& options, BatchOutcome& outcome)
        : out_(out), options_(options), outcome_(outcome), threads_(thread_count(options)),
          // A block's sheets wait in memory until they are written.
          rows_(options.make_sheet ? sheet_block_rows : block_rows),
          sheet_names_(options.sheets_folder) {}

    // The rows of the table that `reader` is at, to its end; `sheet` names them in the output.
    beam::Expected<void, Stop> run(RecordSource& reader, const Header& header,
                                   const QString& sheet) {
        using Stage = BatchOutcome::Stage;
        Tally tally{sheet};
        while (true) {
            if (auto read = read_block(reader, block_, rows_); !read)
                return beam::unexpected(input_stop(read.error()));
            if (block_.empty())
                break;
            std::vector<RowResult> results = compute_block(header, block_, options_, threads_);
            if (options_.make_sheet)
                if (auto written = write_sheets(results, sheet_names_, options_, outcome_);
                    !written)
                    return beam::unexpected(Stop{Stage::sheets, written.error()});
            if (auto written = write_rows(results, out_, options_, outcome_, tally); !written)
                return beam::unexpected(Stop{Stage::output, written.error()});
        }
        if (tally.hidden > 0 && options_.report_note)
            options_.report_note(table_message::hidden_rows(tally.hidden));
        return {};
    }

  private:
    ResultSink& out_;
    const BatchOptions& options_;
    BatchOutcome& outcome_;
    int threads_;
    std::size_t rows_;
    SheetNames sheet_names_;
    std::vector<CsvRecord> block_;
};

beam::Expected<void, Stop> begin(ResultSink& out, const OutputColumns& columns) {
    if (auto begun = out.begin(columns); !begun)
        return beam::unexpected(Stop{BatchOutcome::Stage::output, begun.error()});
    return {};
}

// The one table of a CSV file.
beam::Expected<void, Stop> run_table(RecordSource& reader, ResultSink& out,
                                     const BatchOptions& options, BatchOutcome& outcome) {
    const auto header = read_table_header(reader, options.report_note);
    if (!header)
        return beam::unexpected(input_stop(header.error().failure));
    const auto checks = output_checks(header->columns);
    if (auto begun = begin(out, checks); !begun)
        return begun;
    return TableRun(out, options, outcome).run(reader, *header, {});
}

// The tables of a workbook that the options ask for.
beam::Expected<void, Stop> run_workbook(SpreadsheetReader& book, ResultSink& out,
                                        const BatchOptions& options, BatchOutcome& outcome) {
    WorkbookTables tables(book, options);
    const auto columns = tables.start();
    if (!columns)
        return beam::unexpected(input_stop(columns.error()));
    if (auto begun = begin(out, *columns); !begun)
        return begun;
    TableRun run(out, options, outcome);
    while (true) {
        auto table = tables.next();
        if (!table)
            return beam::unexpected(input_stop(table.error()));
        if (!*table)
            break;
        if (auto ran = run.run(book, (*table)->header, (*table)->sheet); !ran)
            return ran;
    }
    outcome.refused_sheets = tables.refused_sheets();
    if (auto finished = tables.finish(); !finished)
        return beam::unexpected(input_stop(finished.error()));
    return {};
}

} // namespace

std::optional<ReadBeam> read_batch_row(const TableHeader& header, const CsvRecord& record) {
    ReadBeam beam;
    beam.line = record.line;
    if (auto why = cut_cells(record, header.names)) {
        beam.row = header.columns.read(record);
        beam.row.input = beam::unexpected(*why);
        beam.message = std::move(*why);
        return beam;
    }
    if (header.columns.heading(record))
        return std::nullopt;
    const RowResult result = compute_row(header.columns, record, {}, beam.row);
    beam.computed = !result.row.values.empty();
    beam.message = result.row.message;
    return beam;
}

RecordSourceOptions table_source_options(const BatchOptions& options) {
    return {options.encoding,
            options.report_note,
            options.sheet,
            options.delimiter,
            header_rules::holds_required_columns,
            header_rules::header_search_rows};
}

BatchOutcome run_batch(QIODevice& in, ResultSink& out, const BatchOptions& options) {
    BatchOutcome outcome;
    const auto failed = [&outcome](Stop stop) {
        outcome.status = BatchStatus::failed;
        outcome.stage = stop.stage;
        outcome.failure = std::move(stop.failure);
        return outcome;
    };
    auto source = open_record_source(in, table_source_options(options));
    if (!source)
        return failed(input_stop(source.error()));
    RecordSource& reader = **source;
    auto ran = reader.workbook() ? run_workbook(*reader.workbook(), out, options, outcome)
                                 : run_table(reader, out, options, outcome);
    if (!ran)
        return failed(ran.error());
    if (outcome.sheets_left_out > 0)
        return failed(
            {BatchOutcome::Stage::sheets,
             make_failure(
                 options.sheets_folder,
                 QStringLiteral("計算書を%1件書き出せませんでした").arg(outcome.sheets_left_out))});
    if (auto finished = out.finish(); !finished)
        return failed({BatchOutcome::Stage::output, finished.error()});
    if (outcome.refused_rows > 0 || outcome.refused_sheets > 0)
        outcome.status = BatchStatus::some_refused;
    return outcome;
}

BatchOutcome run_batch(QIODevice& in, QIODevice& out, const BatchOptions& options) {
    CsvSink sink(out, options.bom);
    return run_batch(in, sink, options);
}
