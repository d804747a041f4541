#pragma once

#include <QString>

#include <optional>

#include "tables/csv_reader.h"

// The text of a number as a spreadsheet stores it (a double, written as "3640", "3.64E3" or
// "3640.0000000000005"), as the batch reads numbers: no exponent, '.' for the decimal,
// rounded to the 15 significant digits that a spreadsheet computes with, so that 3640.0
// reads as 3640. Text that is no finite number is kept as it is.
QString stored_number_text(const QString& stored);

// Builds a record from a row's cells as a sheet gives them: by column, each maybe repeated,
// with the caps of CsvReader (cells kept, a cell's and a record's characters).
class SheetRow {
  public:
    void start(qint64 row, qsizetype cap);
    // Places `text` in `count` cells from `column` on (columns from 0); when the cells hold no
    // value (`unreadable`), `text` is what the sheet shows.
    void place(qint64 column, const QString& text, qint64 count = 1,
               std::optional<UnreadableCell::Why> unreadable = std::nullopt);
    // The record made; its cells that hold something, a repeated one counted each time.
    CsvRecord take();
    qint64 filled() const { return filled_; }

  private:
    void mark(qint64 column, qint64 end, std::optional<UnreadableCell::Why> unreadable);

    CsvRecord record_;
    qsizetype cap_ = 0;
    qint64 filled_ = 0;
};
