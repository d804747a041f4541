#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "model/failure.h"
#include "tables/csv_reader.h"

class ZipXml;

// A worksheet as its workbook lists it.
struct SheetInfo {
    QString name;
    bool hidden = false; // hidden (or very hidden) in the workbook
};

// The worksheets of a workbook, one after another in its order, and the rows of the one being
// read, in order from its XML, blank ones included.
class SheetRows {
  public:
    virtual ~SheetRows() = default;
    // Moves on to the next worksheet, leaving the rest of the one being read unread: its name
    // and whether it is hidden; nothing after the last, or at a failure, which the ZipXml tells.
    virtual std::optional<SheetInfo> next_sheet() = 0;
    // Goes back to before the first worksheet.
    virtual beam::Result<void> restart() = 0;
    // The next row, its cells kept up to `cap` (-1: the sheet's most); nothing at the end of
    // the sheet or at a failure, which the ZipXml tells.
    virtual std::optional<CsvRecord> next(qsizetype cap) = 0;
    // The cells of the last row given that hold something, a repeated one counted each time.
    virtual qint64 filled() const = 0;
    // The row being read.
    virtual qint64 row() const = 0;
};

// The worksheets of an .xlsx workbook, or of an .ods document, before the first.
beam::Result<std::unique_ptr<SheetRows>> open_xlsx_book(ZipXml& zip);
beam::Result<std::unique_ptr<SheetRows>> open_ods_book(ZipXml& zip);

// The list of sheet names for a message: quoted, as many as spreadsheet_limit::listed_sheets.
QString listed_sheet_names(const std::vector<QString>& names);
