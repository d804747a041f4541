#include "tables/sheet_row.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tables/cell_text.h"
#include "tables/spreadsheet_limits.h"

QString stored_number_text(const QString& stored) {
    const QByteArray bytes = stored.trimmed().toLatin1();
    double value = 0;
    const auto [end, ec] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    if (ec != std::errc() || end != bytes.data() + bytes.size() || !std::isfinite(value))
        return stored;
    char digits[32];
    auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 14);
    std::from_chars(digits, written.ptr, value);
    if (value == 0)
        value = 0; // no "-0"
    char text[400];
    written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QString::fromLatin1(text, written.ptr - text);
}

void SheetRow::start(qint64 row, qsizetype cap) {
    record_ = CsvRecord();
    record_.line = row;
    cap_ = cap < 0 ? qsizetype(spreadsheet_limit::columns) : cap;
    filled_ = 0;
}

// Notes which of the cells kept from `column` to `end` hold no value; a cell placed again over
// one (a hostile sheet may name a column twice) is what it holds last.
void SheetRow::mark(qint64 column, qint64 end, std::optional<UnreadableCell::Why> unreadable) {
    auto& cells = record_.unreadable;
    if (!cells.empty() && cells.back().index >= column)
        std::erase_if(cells,
                      [&](const UnreadableCell& u) { return u.index >= column && u.index < end; });
    if (!unreadable)
        return;
    const bool in_order = cells.empty() || cells.back().index < column;
    for (qint64 k = column; k < end; ++k)
        cells.push_back({k, *unreadable});
    if (!in_order)
        std::sort(cells.begin(), cells.end(), [](const UnreadableCell& a, const UnreadableCell& b) {
            return a.index < b.index;
        });
}

void SheetRow::place(qint64 column, const QString& text, qint64 count,
                     std::optional<UnreadableCell::Why> unreadable) {
    if ((text.isEmpty() && !unreadable) || count <= 0)
        return;
    filled_ += count;
    const qint64 kept_end = std::min<qint64>(column + count, cap_);
    mark(column, kept_end, unreadable);
    for (qint64 k = column; k < kept_end; ++k) {
        if (qsizetype(record_.cells.size()) <= k)
            record_.cells.resize(std::size_t(k + 1));
        QString& cell = record_.cells[std::size_t(k)];
        record_.length -= cell.size();
        cell = text;
        if (cell.size() > cell_length_cap) {
            cell.truncate(cell_length_cap);
            if (record_.long_cell < 0 || record_.long_cell > k)
                record_.long_cell = k;
        }
        if (record_.length + cell.size() > record_length_cap) {
            cell.truncate(std::max<qsizetype>(0, record_length_cap - record_.length));
            record_.long_record = true;
        }
        record_.length += cell.size();
    }
    if (column + count > cap_) {
        const qint64 first = std::max<qint64>(column, cap_);
        const qint64 end = column + count;
        record_.dropped_cells = std::max(record_.dropped_cells, end - cap_);
        if ((unreadable || !without_blanks(text).isEmpty()) &&
            (record_.first_dropped_text < 0 || record_.first_dropped_text > first))
            record_.first_dropped_text = first;
    }
}

CsvRecord SheetRow::take() {
    // As CsvReader gives them: the cells up to the cap kept, those beyond counted.
    if (record_.dropped_cells > 0)
        record_.cells.resize(std::size_t(cap_));
    return std::move(record_);
}
