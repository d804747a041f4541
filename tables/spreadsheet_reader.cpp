#include "tables/spreadsheet_reader.h"

#include <algorithm>
#include <utility>

#include "files/failure_text.h"
#include "tables/cell_text.h"
#include "tables/sheet_rows.h"
#include "tables/spreadsheet_limits.h"
#include "tables/spreadsheet_messages.h"
#include "tables/zip_xml.h"

namespace {

bool blank_record(const CsvRecord& r) {
    if (r.long_cell >= 0 || r.long_record || r.first_dropped_text >= 0 || !r.unreadable.empty())
        return false;
    for (const QString& cell : r.cells)
        if (!without_blanks(cell).isEmpty())
            return false;
    return true;
}

// An ODF document whose parts are encrypted says so in its manifest.
beam::Result<bool> encrypted_odf(ZipXml& zip) {
    const QString manifest = QStringLiteral("META-INF/manifest.xml");
    if (!zip.has(manifest))
        return false;
    if (auto started = zip.start(manifest); !started)
        return beam::unexpected(started.error());
    using Token = QXmlStreamReader::TokenType;
    for (Token t = zip.next(); t != Token::Invalid && t != Token::EndDocument; t = zip.next())
        if (t == Token::StartElement && zip.xml().name() == u"encryption-data")
            return true;
    if (zip.failure())
        return beam::unexpected(*zip.failure());
    return false;
}

beam::Result<std::unique_ptr<SheetRows>> open_book(ZipXml& zip) {
    if (zip.has(QStringLiteral("content.xml"))) {
        auto encrypted = encrypted_odf(zip);
        if (!encrypted)
            return beam::unexpected(encrypted.error());
        if (*encrypted)
            return beam::unexpected(make_failure({}, spreadsheet_message::encrypted()));
        return open_ods_book(zip);
    }
    if (zip.has(QStringLiteral("xl/workbook.bin")))
        return beam::unexpected(make_failure({}, spreadsheet_message::binary_workbook()));
    if (zip.has(QStringLiteral("[Content_Types].xml")))
        return open_xlsx_book(zip);
    return beam::unexpected(make_failure({}, spreadsheet_message::not_spreadsheet()));
}

} // namespace

SpreadsheetReader::~SpreadsheetReader() = default;

beam::Result<std::unique_ptr<SpreadsheetReader>> SpreadsheetReader::open(QIODevice& in) {
    auto zip = ZipXml::open(in);
    if (!zip)
        return beam::unexpected(std::move(zip).error());
    auto rows = open_book(**zip);
    if (!rows)
        return beam::unexpected(std::move(rows).error());
    std::unique_ptr<SpreadsheetReader> reader(new SpreadsheetReader);
    reader->zip_ = std::move(*zip);
    reader->rows_ = std::move(*rows);
    return reader;
}

void SpreadsheetReader::start_sheet() {
    put_back_.reset();
    width_ = 0;
    record_line_ = 0;
}

std::optional<SheetInfo> SpreadsheetReader::next_sheet() {
    start_sheet();
    if (failure_)
        return std::nullopt;
    auto sheet = rows_->next_sheet();
    if (!sheet && zip_->failure())
        fail(*zip_->failure());
    return sheet;
}

beam::Result<SheetInfo> SpreadsheetReader::find_sheet(const QString& name) {
    std::vector<QString> names;
    while (auto sheet = next_sheet()) {
        if (sheet->name == name)
            return *sheet;
        names.push_back(sheet->name);
    }
    if (failure_)
        return beam::unexpected(*failure_);
    return beam::unexpected(
        make_failure(name, spreadsheet_message::no_sheet(name, listed_sheet_names(names))));
}

beam::Result<void> SpreadsheetReader::restart() {
    start_sheet();
    if (failure_)
        return beam::unexpected(*failure_);
    return rows_->restart();
}

void SpreadsheetReader::fail(beam::Failure failure) {
    failure.line = rows_->row();
    failure_ = std::move(failure);
}

std::optional<CsvRecord> SpreadsheetReader::next() {
    if (failure_)
        return std::nullopt;
    if (put_back_)
        return std::exchange(put_back_, std::nullopt);
    while (auto record = rows_->next(cap_)) {
        cells_ += rows_->filled();
        if (cells_ > spreadsheet_limit::cells) {
            fail(make_failure({}, spreadsheet_message::too_many_cells(spreadsheet_limit::cells)));
            return std::nullopt;
        }
        if (!blank_record(*record)) {
            // A sheet has no short rows: a row has every column that one above it has.
            width_ = std::max(width_, record->cells.size());
            if (record->cells.size() < width_ && record->dropped_cells == 0)
                record->cells.resize(cap_ < 0 ? width_ : std::min(width_, std::size_t(cap_)));
            record_line_ = record->line;
            return record;
        }
    }
    if (zip_->failure())
        fail(*zip_->failure());
    return std::nullopt;
}
