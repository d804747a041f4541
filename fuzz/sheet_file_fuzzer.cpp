// Feeds the batch spreadsheet files: the input's first byte picks how the rest is used,
// as the whole file (arbitrary bytes, zips cut or bent), or as one part of an otherwise
// valid .xlsx or .ods (hostile XML inside a sound zip). It aborts on a crash or a broken
// promise: a failure always says why, the output is one header and one row of 15 cells (25
// with the checks' columns) for each row counted, the refusals are counted right, and a cell
// that holds no value (a formula's error, a formula without its result) is never read as one:
// a row with one in name, span, support, I, E or a load's type is never computed, nor checked
// with one in a limit. libFuzzer's -timeout and -rss_limit_mb hold the caps on time
// and memory.

#include <QBuffer>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "batch/batch_run.h"
#include "batch/header_rules.h"
#include "batch/table_header.h"
#include "files/failure_text.h"
#include "design/material_checks.h"
#include "design/member_check.h"
#include "tables/cell_text.h"
#include "tables/csv_reader.h"
#include "tables/record_source.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/support/zip_bytes.h"

namespace {

// The output's widths: name, the results and the message; then the checks, their verdict
// last, and the allowable stresses they used.
constexpr std::size_t plain_width = 15;
constexpr std::size_t verdict_at = plain_width + beam::check_columns.size() - 1;
constexpr std::size_t checked_width =
    plain_width + beam::check_columns.size() + beam::allowable_columns.size();

void require(bool ok, const char* what, const QString& detail = {}) {
    if (ok)
        return;
    std::fprintf(stderr, "sheet_file_fuzzer: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

using Part = std::pair<QString, QByteArray>;

QByteArray zip_of(const std::vector<Part>& parts) {
    std::vector<ZipEntry> entries;
    for (const Part& part : parts)
        entries.push_back(
            {part.first, [text = part.second](int k) { return k == 0 ? text : QByteArray(); }});
    return zip_bytes(entries);
}

const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// A sound workbook whose part `hostile` (0 the sheet, 1 the shared strings, 2 the workbook,
// 3 its relationships) is the fuzzer's text.
QByteArray workbook(int hostile, const QByteArray& text) {
    QByteArray parts[] = {
        "<worksheet><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>span</t></is></c>"
        "<c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c><v>3000</v></c><c t=\"inlineStr\"><is><t>pin</t></is></c>"
        "<c><v>4.374E7</v></c><c><v>90000</v></c></row></sheetData></worksheet>",
        "<sst><si><t>support</t></si><si><t>I</t></si><si><r><t>E</t></r></si></sst>",
        "<workbook xmlns:r=\"" + rels.chopped(1) +
            "\"><sheets><sheet name=\"S\" r:id=\"a\"/></sheets></workbook>",
        "<Relationships><Relationship Id=\"a\" Type=\"" + rels +
            "worksheet\" Target=\"s.xml\"/><Relationship Id=\"b\" Type=\"" + rels +
            "sharedStrings\" Target=\"t.xml\"/></Relationships>",
    };
    parts[hostile] = text;
    return zip_of({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                   {QStringLiteral("xl/s.xml"), parts[0]},
                   {QStringLiteral("xl/t.xml"), parts[1]},
                   {QStringLiteral("xl/workbook.xml"), parts[2]},
                   {QStringLiteral("xl/_rels/workbook.xml.rels"), parts[3]}});
}

QByteArray document(const QByteArray& content) {
    return zip_of({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                   {QStringLiteral("content.xml"), content}});
}

QByteArray file_of(const QByteArray& data) {
    if (data.isEmpty())
        return data;
    const QByteArray rest = data.mid(1);
    switch (std::uint8_t(data[0]) % 6) {
    case 0:
        return rest;
    case 5:
        return document(rest);
    default:
        return workbook(std::uint8_t(data[0]) % 6 - 1, rest);
    }
}

// Of each row after the header, as the batch reads them: whether a cell that every row reads
// (name, project, designer, span, support, I, E, a load's type) holds no value, and whether a
// limit of the checks does; nothing when the table cannot be read.
struct Unreadable {
    bool beam = false, limit = false;
};

std::vector<Unreadable> unreadable_rows(QByteArray input) {
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    auto source = open_record_source(in, table_source_options());
    if (!source)
        return {};
    const auto header = read_table_header(**source, {});
    if (!header)
        return {};
    const auto named = [](const QString& name, const auto& names) {
        for (std::string_view n : names)
            if (name == QString::fromUtf8(n.data(), qsizetype(n.size())))
                return true;
        return false;
    };
    std::vector<qsizetype> beam, limit;
    for (qsizetype k = 0; k < qsizetype(header->names.size()); ++k) {
        const auto known = header_rules::known_column(without_blanks(header->names[k]));
        if (!known)
            continue;
        if (named(*known, std::array<std::string_view, 7>{"name", "project", "designer", "span",
                                                          "support", "I", "E"}) ||
            known->startsWith(QStringLiteral("type")))
            beam.push_back(k);
        else if (named(*known, header_rules::limit_columns))
            limit.push_back(k);
    }
    std::vector<Unreadable> rows;
    const auto any_of = [](const CsvRecord& record, const std::vector<qsizetype>& columns) {
        for (qsizetype k : columns)
            if (record.unreadable_at(k))
                return true;
        return false;
    };
    while (auto record = (*source)->next())
        rows.push_back({any_of(*record, beam), any_of(*record, limit)});
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray input = file_of(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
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
    if (outcome.status == BatchStatus::failed) {
        require(!outcome.why().isEmpty(), "a failure without a reason");
        return 0;
    }
    const std::vector<Unreadable> unreadable = unreadable_rows(input);
    QBuffer written(&output);
    written.open(QIODevice::ReadOnly);
    CsvReader reader(written);
    qint64 rows = -1, refused = 0;
    std::size_t width = 0;
    while (auto record = reader.next()) {
        if (rows < 0)
            width = record->cells.size();
        require(width == plain_width || width == checked_width, "no output header");
        require(record->cells.size() == width, "an output row of another width");
        rows += 1;
        refused += rows > 0 && !record->cells[14].isEmpty();
        if (rows > 0 && std::size_t(rows) <= unreadable.size()) {
            const Unreadable& u = unreadable[std::size_t(rows) - 1];
            require(!u.beam || (!record->cells[14].isEmpty() && record->cells[1].isEmpty()),
                    "a beam's cell without value read as a value on row", QString::number(rows));
            require(!u.limit || width == plain_width || record->cells[verdict_at].isEmpty(),
                    "a limit's cell without value read as a value on row", QString::number(rows));
        }
    }
    require(rows == outcome.rows, "not one output row for each input row");
    require(refused == outcome.refused_rows && refused == reported, "refusals miscounted");
    return 0;
}
