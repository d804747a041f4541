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

// The rows of the table that `reader` is at, to its end.
beam::Result<std::vector<ReadBeam>> read_rows(RecordSource& reader, const TableHeader& header) {
    std::vector<ReadBeam> beams;
    qsizetype length = 0;
    while (std::optional<CsvRecord> record = reader.next()) {
        length += record->length;
        if (auto refused = past_limits(beams.size(), length))
            return beam::unexpected(*refused);
        if (auto beam = read_batch_row(header, *record))
            beams.push_back(std::move(*beam));
    }
    if (const beam::Failure* failure = reader.failure())
        return beam::unexpected(*failure);
    return beams;
}

// The first table of the workbook, as the batch reads it without --sheet.
beam::Result<std::vector<ReadBeam>> read_workbook(SpreadsheetReader& book) {
    const BatchOptions options;
    WorkbookTables tables(book, options);
    if (auto started = tables.start(); !started)
        return beam::unexpected(started.error());
    auto table = tables.next();
    if (!table)
        return beam::unexpected(table.error());
    if (!*table)
        return std::vector<ReadBeam>{};
    return read_rows(book, (*table)->header);
}

beam::Result<std::vector<ReadBeam>> read_table(RecordSource& reader) {
    const auto header = read_table_header(reader, {});
    if (!header)
        return beam::unexpected(header.error().failure);
    return read_rows(reader, *header);
}

} // namespace

beam::Result<std::vector<ReadBeam>> read_beam_file(const QString& path) {
    // Read whole, away from the window's thread: a file from outside may never end.
    auto bytes = read_input_file(path);
    if (!bytes)
        return beam::unexpected(bytes.error());
    QBuffer file(&*bytes);
    file.open(QIODevice::ReadOnly);
    auto source = open_record_source(file, table_source_options());
    if (!source)
        return beam::unexpected(file_failure(path, source.error()));
    RecordSource& reader = **source;
    auto beams = reader.workbook() ? read_workbook(*reader.workbook()) : read_table(reader);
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
