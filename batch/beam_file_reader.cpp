#include "batch/beam_file_reader.h"

#include <QBuffer>
#include <QLocale>

#include <memory>

#include "batch/table_header.h"
#include "batch/workbook_tables.h"
#include "files/failure_text.h"
#include "files/input_file.h"
#include "files/output_target.h"
#include "tables/record_source.h"
#include "tables/spreadsheet_reader.h"

namespace {

QString place(const QString& path, qint64 line) {
    return line > 0 ? QStringLiteral("%1:%2").arg(shown_path(path)).arg(line) : shown_path(path);
}

beam::Failure file_failure(const QString& path, const beam::Failure& why) {
    return make_failure(path, QStringLiteral("%1: %2").arg(place(path, why.line), shown_why(why)),
                        why.line);
}

// Why a table of `rows` rows read before a record that brings its characters to `length`
// is refused, naming the limit that the record would pass; nothing while it holds.
std::optional<beam::Failure> past_limits(std::size_t rows, qsizetype length) {
    QString limit;
    if (length > beam_file_length)
        limit = QLocale(QLocale::Japanese).toString(beam_file_length) + QStringLiteral("文字");
    else if (rows == beam_file_rows)
        limit = QStringLiteral("%1行").arg(beam_file_rows);
    else
        return std::nullopt;
    return make_failure({}, QStringLiteral("表が大きすぎます（ウィンドウで開けるのは%1まで）").arg(limit));
}

// The beams read so far, of every sheet, and the characters of their records.
struct ReadSoFar {
    std::vector<ReadBeam> beams;
    qsizetype length = 0;
};

// The rows of the table that `reader` is at, to its end.
beam::Result<void> read_rows(RecordSource& reader, const TableHeader& header, ReadSoFar& read) {
    std::vector<ReadBeam>& beams = read.beams;
    while (std::optional<CsvRecord> record = reader.next()) {
        read.length += record->length;
        if (auto refused = past_limits(beams.size(), read.length))
            return beam::unexpected(*refused);
        if (auto beam = read_batch_row(header, *record))
            beams.push_back(std::move(*beam));
    }
    if (const beam::Failure* failure = reader.failure())
        return beam::unexpected(*failure);
    return {};
}

// The sheet named, or every visible sheet that holds a table, as the batch reads them. A
// sheet whose header cannot be read is passed over, and told when no other has beams.
beam::Result<std::vector<ReadBeam>> read_workbook(SpreadsheetReader& book, const QString& sheet) {
    BatchOptions options;
    options.sheet = sheet.isEmpty() ? all_sheets : sheet;
    std::optional<beam::Failure> refused;
    options.report_refused = [&refused](const beam::Failure& why) {
        if (!refused)
            refused = why;
    };
    WorkbookTables tables(book, options);
    if (auto started = tables.start(); !started)
        return beam::unexpected(started.error());
    ReadSoFar read;
    while (true) {
        auto table = tables.next();
        if (!table)
            return beam::unexpected(table.error());
        if (!*table)
            break;
        const std::size_t first = read.beams.size();
        if (auto rows = read_rows(book, (*table)->header, read); !rows)
            return beam::unexpected(rows.error());
        const QString& on = (*table)->sheet.isEmpty() ? sheet : (*table)->sheet;
        for (std::size_t k = first; k < read.beams.size(); ++k)
            read.beams[k].sheet = on;
    }
    if (read.beams.empty() && refused)
        return beam::unexpected(*refused);
    return std::move(read.beams);
}

beam::Result<std::vector<ReadBeam>> read_table(RecordSource& reader) {
    const auto header = read_table_header(reader, {});
    if (!header)
        return beam::unexpected(header.error().failure);
    ReadSoFar read;
    if (auto rows = read_rows(reader, *header, read); !rows)
        return beam::unexpected(rows.error());
    return std::move(read.beams);
}

} // namespace

beam::Result<std::vector<ReadBeam>> read_beam_file(const QString& path, const QString& sheet) {
    // Read whole, away from the window's thread: a file from outside may never end.
    auto bytes = read_input_file(path);
    if (!bytes)
        return beam::unexpected(bytes.error());
    QBuffer file(&*bytes);
    file.open(QIODevice::ReadOnly);
    BatchOptions options; // a CSV file refuses a sheet named, as the batch does
    options.sheet = sheet;
    auto source = open_record_source(file, table_source_options(options));
    if (!source)
        return beam::unexpected(file_failure(path, source.error()));
    RecordSource& reader = **source;
    auto beams = reader.workbook() ? read_workbook(*reader.workbook(), sheet) : read_table(reader);
    if (!beams)
        return beam::unexpected(file_failure(path, beams.error()));
    if (beams->empty())
        return beam::unexpected(
            file_failure(path, make_failure({}, QStringLiteral("梁の行がありません"))));
    return beams;
}

QString beam_file_message(const QString& path, const ReadBeam& beam) {
    return QStringLiteral("%1: %2").arg(place(path, beam.line), beam.message);
}
