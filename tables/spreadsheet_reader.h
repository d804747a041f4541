#pragma once

#include <memory>

#include "tables/records.h"
#include "tables/sheet_rows.h"

class ZipXml;

// The worksheets of an .xlsx or .ods file, one after another in the workbook's order, and the
// records of the one moved to last: the values stored (a formula's last result, a number as
// the batch reads it), each row numbered as the spreadsheet numbers it, a hidden row marked.
// Blank rows are skipped, as CsvReader skips blank lines; a row's empty cells at its end are
// given as far as the widest row above it reaches, as a CSV file of the sheet would have them.
class SpreadsheetReader : public RecordSource {
  public:
    // The workbook in `in`, before its first sheet.
    static beam::Result<std::unique_ptr<SpreadsheetReader>> open(QIODevice& in);
    ~SpreadsheetReader() override;

    SpreadsheetReader* workbook() override { return this; }
    // Moves on to the next sheet: its name and whether it is hidden; nothing after the last,
    // or at a failure (see failure()).
    std::optional<SheetInfo> next_sheet();
    // Moves on to the sheet named `name`; when there is none, a failure of `name` that names
    // the sheets there are.
    beam::Result<SheetInfo> find_sheet(const QString& name);
    // Goes back to before the first sheet.
    beam::Result<void> restart();

    std::optional<CsvRecord> next() override;
    const beam::Failure* failure() const override { return failure_ ? &*failure_ : nullptr; }
    qint64 recordLine() const override { return record_line_; }
    void setCellCap(qsizetype cap) override { cap_ = cap; }
    void put_back(CsvRecord record) override { put_back_ = std::move(record); }

  private:
    SpreadsheetReader() = default;
    void fail(beam::Failure failure);
    void start_sheet();

    std::unique_ptr<ZipXml> zip_;
    std::unique_ptr<SheetRows> rows_;
    std::optional<CsvRecord> put_back_;
    qsizetype cap_ = -1;
    qint64 cells_ = 0;
    std::size_t width_ = 0; // the most cells of a record given
    qint64 record_line_ = 0;
    std::optional<beam::Failure> failure_;
};
