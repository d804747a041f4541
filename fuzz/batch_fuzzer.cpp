// Feeds arbitrary bytes to the batch as a table, end to end in memory, and aborts on the
// first broken promise: every data row of the input gives exactly one output row, in its
// order and under its name, with either all its values or a message; the output is CSV
// that the reader reads back to the very cells written; no value is NaN or infinite.

#include <QBuffer>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "batch/batch_messages.h"
#include "batch/batch_run.h"
#include "batch/batch_table.h"
#include "batch/table_header.h"
#include "files/failure_text.h"
#include "design/material_checks.h"
#include "design/combination_checks.h"
#include "design/member_check.h"
#include "tables/csv_reader.h"
#include "tables/csv_writer.h"
#include "tables/record_source.h"
#include "tests/batch/batch_in_memory.h"

namespace {

[[noreturn]] void fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "batch_fuzzer: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

void require(bool ok, const char* what, const QString& detail = {}) {
    if (!ok)
        fail(what, detail);
}

std::vector<std::vector<QString>> records_of(QIODevice& device, const QString& encoding,
                                             qsizetype cap) {
    CsvReader reader(device, encoding);
    reader.setCellCap(cap);
    std::vector<std::vector<QString>> records;
    while (auto record = reader.next())
        records.push_back(std::move(record->cells));
    require(!reader.failure(), "the reader failed on memory");
    return records;
}

// The names of the input's data rows, read as the batch reads them and as the output writes
// them (UTF-8); nothing when the table cannot be read. They stay bytes: QString::fromUtf8 would
// drop a name's leading U+FEFF, which the batch keeps.
std::optional<std::vector<std::string>> input_names(QByteArray& input) {
    // A zip or an OLE file is a spreadsheet's, which the batch reads as such or refuses; only
    // the whole eight bytes of OLE's signature make one, as for the batch.
    if (input.startsWith("PK\x03\x04") ||
        input.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return std::nullopt;
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    // The header as the batch finds it (below a title, with a row of units passed over).
    auto source = open_record_source(in, table_source_options());
    if (!source)
        return std::nullopt;
    RecordSource& reader = **source;
    const auto header = read_table_header(reader, {});
    if (!header)
        return std::nullopt;
    std::vector<std::string> names;
    while (auto record = reader.next()) {
        // A heading between groups of beams has no output row, unless a cut cell refuses it.
        const bool cut = record->long_cell >= 0 || record->long_record;
        if (!cut && header->columns.heading(*record))
            continue;
        names.push_back(text_cell(header->columns.read(*record).name.toStdString()));
    }
    // Bytes that no encoding takes end the table where they stand.
    if (reader.failure())
        return std::nullopt;
    return names;
}

const QRegularExpression value(QStringLiteral("^-?[0-9]+\\.[0-9]{1,2}$"));
const QRegularExpression whole(QStringLiteral("^[0-9]+$"));

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    qint64 reported = 0;
    BatchOptions options;
    options.threads = 1; // coverage counted the same from run to run
    options.report_refused = [&reported](const beam::Failure& told) {
        const qint64 line = told.line;
        const QString message = shown_why(told);
        require(line >= 1 && !message.isEmpty(), "a refusal without line or message");
        ++reported;
    };
    const BatchInMemory run = run_in_memory(input.toStdString(), options);
    const BatchOutcome& outcome = run.outcome;
    QByteArray output = run.output; // shared, not copied

    const auto names = input_names(input);
    if (!names && input.startsWith("PK\x03\x04"))
        return 0; // the sheet file fuzzer's ground
    if (outcome.status == BatchStatus::failed) {
        require(!outcome.why().isEmpty(), "a failure without a reason");
        require(!names, "a readable table failed", outcome.why());
        return 0;
    }
    require(names.has_value(), "an unreadable table was computed");

    // The output, read back, is what was written: the same bytes again from its cells.
    QBuffer written(&output);
    written.open(QIODevice::ReadOnly);
    const auto records = records_of(written, QStringLiteral("UTF-8"), -1);
    std::string again = "\xEF\xBB\xBF";
    for (const auto& record : records) {
        std::vector<std::string> cells;
        for (const QString& cell : record)
            cells.push_back(cell.toStdString());
        again += csv_record(cells);
    }
    require(QByteArray::fromStdString(again) == output, "the output does not read back");

    // Today's 15 columns, and the checks' 10 and the allowable stresses' 2 after them when the
    // table has a limit column, and the combinations' 5 after those when it has cases.
    constexpr qsizetype plain_width = 15;
    constexpr qsizetype checked_width =
        plain_width + qsizetype(beam::check_columns.size() + beam::allowable_columns.size());
    constexpr qsizetype combined_width =
        checked_width + qsizetype(beam::combination_columns.size());
    require(!records.empty(), "no output header");
    const qsizetype width = qsizetype(records.front().size());
    require(width == plain_width || width == checked_width || width == combined_width,
            "no output header");
    require(qsizetype(records.size()) - 1 == qsizetype(names->size()) &&
                outcome.rows == qint64(names->size()),
            "not one output row for each input row");
    const QString no_checks = batch_message::checks_refused({});
    const QString warned = batch_message::check_warning({});
    qint64 refused = 0;
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        require(qsizetype(r.size()) == width, "an output row of another width");
        require(r[0].toStdString() == (*names)[k - 1], "a row out of order", r[0]);
        const QString& message = r[14];
        const bool checked = message.isEmpty() || message.startsWith(warned);
        const bool computed = checked || message.startsWith(no_checks);
        refused += message.isEmpty() ? 0 : 1;
        if (!computed) {
            for (int c = 1; c <= 13; ++c)
                require(r[c].isEmpty(), "values beside a message", message);
        } else {
            for (int c = 1; c <= 12; ++c)
                require(value.match(r[c]).hasMatch(), "a value that is no finite number", r[c]);
            require(r[13].isEmpty() || whole.match(r[13]).hasMatch(), "a ratio that is no number",
                    r[13]);
        }
        if (width == plain_width)
            continue;
        const qsizetype verdict_at = plain_width + qsizetype(beam::check_columns.size()) - 1;
        for (qsizetype c = plain_width; c < checked_width; ++c)
            if (c != verdict_at)
                require(checked ? value.match(r[c]).hasMatch() : r[c].isEmpty(),
                        "a check figure that is no finite number, or one beside a message", r[c]);
        const QString& verdict = r[verdict_at];
        require(checked ? (verdict == u"OK" || verdict == u"NG") : verdict.isEmpty(),
                "a verdict that is neither OK nor NG, or one beside a message", verdict);
        if (width == checked_width)
            continue;
        // The governing combination and the long-term ratio are always there once checked;
        // the other ratios and the self-weight only where they arise.
        require(checked != r[checked_width].isEmpty(), "a combination missing or beside a message",
                r[checked_width]);
        require(checked == value.match(r[checked_width + 1]).hasMatch(),
                "a long-term ratio missing or beside a message", r[checked_width + 1]);
        for (qsizetype c = checked_width + 2; c < width; ++c)
            require(r[c].isEmpty() || (checked && value.match(r[c]).hasMatch()),
                    "a combination's figure that is no finite number, or one beside a message",
                    r[c]);
    }
    require(refused == outcome.refused_rows && refused == reported, "refusals miscounted");
    require((outcome.status == BatchStatus::some_refused) == (refused > 0), "a wrong status");
    return 0;
}
