#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "batch/csv_reader.h"
#include "model/expected.h"

class ZipXml;

// The rows of one worksheet, read in order from its XML, blank ones included.
class SheetRows {
  public:
    virtual ~SheetRows() = default;
    // The next row, its cells kept up to `cap` (-1: the sheet's most); nothing at the end of
    // the sheet or at a failure, which the ZipXml tells.
    virtual std::optional<CsvRecord> next(qsizetype cap) = 0;
    // The cells of the last row given that hold something, a repeated one counted each time.
    virtual qint64 filled() const = 0;
    // The row being read.
    virtual qint64 row() const = 0;
};

// The worksheet named `sheet` (empty: the first) of an .xlsx workbook, or of an .ods document.
beam::Expected<std::unique_ptr<SheetRows>, QString> open_xlsx_sheet(ZipXml& zip,
                                                                    const QString& sheet);
beam::Expected<std::unique_ptr<SheetRows>, QString> open_ods_sheet(ZipXml& zip,
                                                                   const QString& sheet);

// The list of sheet names for a message: quoted, as many as spreadsheet_limit::listed_sheets.
QString listed_sheet_names(const std::vector<QString>& names);
