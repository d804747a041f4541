#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "batch/result_sink.h"
#include "batch/table_header.h"
#include "model/failure.h"

class SpreadsheetReader;
struct BatchOptions;

// The tables of a workbook that the batch computes, as BatchOptions::sheet asks, one after
// another, each with its own header; the workbook is read once, front to back, but for the
// first rows of a sheet, which are looked at to see whether it holds a table of beams:
//  - a name: that sheet, hidden or not (a note says it is hidden);
//  - empty: the first visible sheet that holds a table; at the end, a note names the other
//    visible sheets that hold one;
//  - "*": every visible sheet that holds a table, its name in the output's sheet column; all
//    are looked at first, since any of them may give the output its check columns. A sheet
//    whose header cannot be read is refused as a whole, and the others are read.
// Hidden sheets are never read unless named. The notes go to the options' report_note (of a
// sheet, told of with report_sheet first); a refused sheet to report_refused.
class WorkbookTables {
  public:
    struct Table {
        QString sheet; // its name, when the output names the sheets
        TableHeader header;
    };

    WorkbookTables(SpreadsheetReader& book, const BatchOptions& options);

    // Reads on to the first table: the output's columns; or why the batch cannot run.
    beam::Result<OutputColumns> start();
    // The next table, its header read and the reader at its first row of beams; nothing after
    // the last.
    beam::Result<std::optional<Table>> next();
    // Says what else the workbook holds, once every table is read.
    beam::Result<void> finish();
    qint64 refused_sheets() const { return refused_sheets_; }

  private:
    enum class Mode { named, first, all };

    beam::Result<OutputColumns> start_named();
    beam::Result<OutputColumns> start_first();
    beam::Result<OutputColumns> start_all();
    // Whether the sheet reached holds a table of beams, looked at without a note.
    beam::Result<bool> holds_table(CheckColumns* checks = nullptr);
    beam::Failure read_failure() const;
    // Why no sheet is read, when none holds a table.
    beam::Failure no_table() const;
    void note(const QString& text) const;

    SpreadsheetReader& book_;
    const BatchOptions& options_;
    Mode mode_;
    std::optional<Table> first_;     // the one table of `named` and `first`, until given
    QString read_sheet_;             // its sheet, of `first`
    std::vector<QString> hidden_;    // the hidden sheets passed over
    std::vector<QString> visible_;   // the visible sheets passed over, without a table
    std::optional<HeaderError> why_; // why the first visible sheet holds no table
    std::vector<bool> holds_;        // of `all`: whether each visible sheet holds a table
    std::size_t visible_at_ = 0;
    qint64 refused_sheets_ = 0;
};
