#include "batch/table_header.h"

#include <optional>

#include "batch/batch_messages.h"
#include "batch/header_rules.h"
#include "files/failure_text.h"
#include "tables/csv_reader.h"
#include "tables/record_source.h"

namespace {

// No header needs more columns than this; a longer one is refused before it takes memory.
constexpr qsizetype header_cells = 256;

beam::Expected<TableHeader, HeaderError> refused(const QString& why, qint64 row,
                                                 bool found = true) {
    return beam::unexpected(HeaderError{make_failure({}, why, row), found});
}

// The header's row, or the row most like one; nothing when no row is.
struct Found {
    std::optional<CsvRecord> record;
    bool header = false;
    qint64 rows_above = 0;
    qint64 wide_row = 0; // a row with text beyond header_cells, or 0
};

beam::Result<Found> search(RecordSource& reader) {
    Found found;
    int most = 0;
    for (int k = 0; k < header_rules::header_search_rows; ++k) {
        std::optional<CsvRecord> record = reader.next();
        if (const beam::Failure* failure = reader.failure())
            return beam::unexpected(*failure);
        if (!record)
            break;
        if (record->unterminated)
            return beam::unexpected(
                make_failure({},
                             table_message::unterminated(table_message::column_label(
                                 {}, qsizetype(record->cells.size()) - 1 + record->dropped_cells)),
                             record->line));
        if (record->first_dropped_text >= 0 && found.wide_row == 0)
            found.wide_row = record->line;
        if (header_rules::holds_required_columns(record->cells)) {
            found.record = std::move(record);
            found.header = true;
            return found;
        }
        if (const int held = header_rules::required_columns_held(record->cells); held > most) {
            most = held;
            found.record = std::move(record);
        }
        ++found.rows_above;
    }
    return found;
}

// The row after the header, unless it is a row of units.
void skip_units_row(RecordSource& reader, const BatchColumns& columns,
                    const std::function<void(const QString&)>& note) {
    std::optional<CsvRecord> next = reader.next();
    if (!next)
        return;
    if (!next->unterminated && columns.is_units_row(next->cells)) {
        if (note)
            note(batch_message::units_row_skipped(next->line));
        return;
    }
    reader.put_back(std::move(*next));
}

} // namespace

beam::Expected<TableHeader, HeaderError>
read_table_header(RecordSource& reader, const std::function<void(const QString&)>& note) {
    reader.setCellCap(header_cells);
    auto found = search(reader);
    if (!found)
        return beam::unexpected(HeaderError{std::move(found).error()});
    if (!found->header && found->wide_row > 0)
        return refused(batch_message::too_many_columns(header_cells), found->wide_row, false);
    if (!found->record)
        return refused(batch_message::no_header(), 0, false);
    const CsvRecord& header = *found->record;
    // A heading whose formula failed could have named any column.
    if (!header.unreadable.empty()) {
        const qint64 k = header.unreadable.front().index;
        return refused(batch_message::in_header(
                           *unreadable_cell(header, k, table_message::column_label({}, k))),
                       header.line);
    }
    if (header.first_dropped_text >= 0)
        return refused(batch_message::too_many_columns(header_cells), header.line, found->header);
    // The row most like a header says what it lacks.
    auto columns = BatchColumns::from_header(header.cells);
    if (!columns)
        return refused(std::move(columns).error(), header.line, found->header);
    if (note && found->rows_above > 0)
        note(batch_message::rows_above_header(found->rows_above, header.line));
    if (note && !columns->ignored().empty())
        note(batch_message::ignored_columns(columns->ignored()));
    // One cell more than the header keeps what a row has beyond it in sight.
    reader.setCellCap(columns->count() + 1);
    skip_units_row(reader, *columns, note);
    return TableHeader{std::move(columns).value(), std::move(found->record->cells)};
}
