#include "batch/workbook_tables.h"

#include <algorithm>
#include <utility>

#include "batch/batch_messages.h"
#include "batch/batch_options.h"
#include "batch/output_header.h"
#include "files/failure_text.h"
#include "tables/sheet_rows.h"
#include "tables/spreadsheet_messages.h"
#include "tables/spreadsheet_reader.h"

namespace {

const beam::Failure& input_error(const HeaderError& e) {
    return e.failure;
}

CheckColumns checks_of(const TableHeader& header) {
    return output_checks(header.columns);
}

} // namespace

WorkbookTables::WorkbookTables(SpreadsheetReader& book, const BatchOptions& options)
    : book_(book), options_(options), mode_(options.sheet.isEmpty()       ? Mode::first
                                            : options.sheet == all_sheets ? Mode::all
                                                                          : Mode::named) {}

void WorkbookTables::note(const QString& text) const {
    if (options_.report_note)
        options_.report_note(text);
}

beam::Failure WorkbookTables::read_failure() const {
    return *book_.failure();
}

beam::Failure WorkbookTables::no_table() const {
    if (visible_.empty())
        return make_failure({}, hidden_.empty()
                                    ? spreadsheet_message::no_worksheet()
                                    : batch_message::no_visible_sheet(listed_sheet_names(hidden_)));
    // A workbook of one sheet says what its header lacks, as a CSV file of it would.
    if (visible_.size() == 1 && why_)
        return input_error(*why_);
    return make_failure({}, batch_message::no_sheet_with_table(listed_sheet_names(visible_)));
}

beam::Result<bool> WorkbookTables::holds_table(CheckColumns* checks) {
    const auto header = read_table_header(book_, {});
    if (book_.failure())
        return beam::unexpected(read_failure());
    if (header) {
        if (checks)
            *checks = std::max(*checks, output_checks(header->columns));
        return true;
    }
    if (!header.error().found && !why_)
        why_ = header.error();
    return header.error().found;
}

beam::Result<OutputColumns> WorkbookTables::start() {
    switch (mode_) {
    case Mode::named:
        return start_named();
    case Mode::first:
        return start_first();
    default:
        return start_all();
    }
}

beam::Result<OutputColumns> WorkbookTables::start_named() {
    const auto sheet = book_.find_sheet(options_.sheet);
    if (!sheet)
        return beam::unexpected(sheet.error());
    if (sheet->hidden)
        note(batch_message::hidden_sheet_named(sheet->name));
    auto header = read_table_header(book_, options_.report_note);
    if (!header)
        return beam::unexpected(input_error(header.error()));
    const OutputColumns columns(checks_of(*header));
    first_ = Table{{}, std::move(*header)};
    return columns;
}

// The notes of a header wait until its sheet is known to be the one read.
beam::Result<OutputColumns> WorkbookTables::start_first() {
    bool first_sheet = true;
    while (const auto sheet = book_.next_sheet()) {
        const bool was_first = std::exchange(first_sheet, false);
        if (sheet->hidden) {
            hidden_.push_back(sheet->name);
            continue;
        }
        std::vector<QString> notes;
        auto header = read_table_header(book_, [&notes](const QString& n) { notes.push_back(n); });
        if (book_.failure())
            return beam::unexpected(read_failure());
        if (!header && !header.error().found) {
            if (!why_)
                why_ = header.error();
            visible_.push_back(sheet->name);
            continue;
        }
        if (!header)
            return beam::unexpected(input_error(header.error()));
        if (!was_first)
            note(batch_message::sheet_chosen(sheet->name));
        for (const QString& n : notes)
            note(n);
        read_sheet_ = sheet->name;
        const OutputColumns columns(checks_of(*header));
        first_ = Table{{}, std::move(*header)};
        return columns;
    }
    if (book_.failure())
        return beam::unexpected(read_failure());
    return beam::unexpected(no_table());
}

beam::Result<OutputColumns> WorkbookTables::start_all() {
    CheckColumns checks = CheckColumns::absent;
    while (const auto sheet = book_.next_sheet()) {
        if (sheet->hidden) {
            hidden_.push_back(sheet->name);
            continue;
        }
        const auto holds = holds_table(&checks);
        if (!holds)
            return beam::unexpected(holds.error());
        holds_.push_back(*holds);
        if (!*holds)
            visible_.push_back(sheet->name);
    }
    if (book_.failure())
        return beam::unexpected(read_failure());
    if (std::none_of(holds_.begin(), holds_.end(), [](bool holds) { return holds; }))
        return beam::unexpected(no_table());
    if (auto restarted = book_.restart(); !restarted)
        return beam::unexpected(restarted.error());
    if (!visible_.empty())
        note(batch_message::sheets_without_table(listed_sheet_names(visible_)));
    return OutputColumns(checks, SheetColumn::present);
}

beam::Result<std::optional<WorkbookTables::Table>> WorkbookTables::next() {
    if (mode_ != Mode::all)
        return std::exchange(first_, std::nullopt);
    while (const auto sheet = book_.next_sheet()) {
        if (sheet->hidden)
            continue;
        const std::size_t k = visible_at_++;
        if (k >= holds_.size() || !holds_[k])
            continue;
        if (options_.report_sheet)
            options_.report_sheet(sheet->name);
        auto header = read_table_header(book_, options_.report_note);
        if (book_.failure())
            return beam::unexpected(read_failure());
        if (!header) {
            ++refused_sheets_;
            if (options_.report_refused)
                options_.report_refused(make_failure(
                    sheet->name, batch_message::sheet_refused(shown_why(header.error().failure)),
                    header.error().failure.line));
            continue;
        }
        return std::optional<Table>(Table{sheet->name, std::move(*header)});
    }
    if (book_.failure())
        return beam::unexpected(read_failure());
    return std::optional<Table>();
}

beam::Result<void> WorkbookTables::finish() {
    if (mode_ == Mode::all && options_.report_sheet)
        options_.report_sheet({});
    if (mode_ != Mode::first)
        return {};
    std::vector<QString> others;
    while (const auto sheet = book_.next_sheet()) {
        if (sheet->hidden)
            continue;
        const auto holds = holds_table();
        if (!holds)
            return beam::unexpected(holds.error());
        if (*holds)
            others.push_back(sheet->name);
    }
    if (book_.failure())
        return beam::unexpected(read_failure());
    if (!others.empty())
        note(batch_message::other_tables(read_sheet_, listed_sheet_names(others)));
    return {};
}
