#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/output_file.h"
#include "model/failure.h"

class QIODevice;

// One cell of a row: a text, or the text of a number. A number is written as the number it
// shows, in a format that shows its decimals; a text as it is (never a formula, whatever it
// looks like), cut at xlsx_text_cap characters. An empty cell is left blank.
struct WorkbookCell {
    enum class Kind { text, number };
    Kind kind = Kind::text;
    std::string text; // UTF-8

    static WorkbookCell text_of(std::string text) { return {Kind::text, std::move(text)}; }
    static WorkbookCell text_of(const QString& text) { return text_of(text.toStdString()); }
    // A number; a text that is no number (std::from_chars) stays a text.
    static WorkbookCell number_of(std::string text) { return {Kind::number, std::move(text)}; }
    // A number only where a sheet's reader gives back the very same text (reads_back_as_number,
    // tables/workbook_text.h), else a text: a cell as typed.
    static WorkbookCell typed(std::string text);
};
using WorkbookRow = std::vector<WorkbookCell>;

// How the workbook is made.
struct WorkbookForm {
    // Each row goes to a file as soon as the next begins, so that memory stays flat however
    // many rows come; the texts are then held in their cells, not in a table of shared ones.
    bool streamed = false;
    // The header stays in view when the sheet scrolls.
    bool frozen_header = false;
};

// A workbook (.xlsx) of one sheet: the header in bold, then the rows, each column as wide as
// what it holds. It is put together in a private folder of the system's temporary folder
// (TMPDIR), and only finish() hands its bytes to `out`: a workbook that fails writes nothing
// there. A failure names `shown` and says why, in the program's words.
class WorkbookWriter {
  public:
    using Opened = beam::Result<std::unique_ptr<WorkbookWriter>>;

    static Opened open(QIODevice& out, const QString& shown, WorkbookForm form);
    ~WorkbookWriter();

    // The header, then the rows one after another.
    beam::Result<void> header(const std::vector<QString>& names);
    beam::Result<void> add(const WorkbookRow& row);
    // Or the header and every row at once, in a workbook that is not streamed.
    beam::Result<void> table(const std::vector<QString>& header,
                             const std::vector<WorkbookRow>& rows);
    beam::Result<void> finish();

  private:
    struct Book;
    explicit WorkbookWriter(std::unique_ptr<Book> book);
    beam::Result<void> write_heading(int column, const QString& name);
    beam::Result<void> write_cell(unsigned row, int column, const WorkbookCell& cell);
    beam::Result<void> write_text(unsigned row, int column, const std::string& text);
    beam::Result<void> write_number(unsigned row, int column, const std::string& text);
    beam::Result<void> failed(int error) const;
    beam::Result<void> copy_workbook();

    std::unique_ptr<Book> book_;
};

// The most rows a sheet holds, its header among them.
inline constexpr long long xlsx_row_cap = 1048576;

// A workbook of the header and the rows, not streamed, as bytes; a failure names `shown`.
beam::Result<QByteArray> workbook_bytes(const std::vector<QString>& header,
                                        const std::vector<WorkbookRow>& rows, const QString& shown);
// The same written to `path` whole or not at all (files/output_file.h), put together first, so
// that a workbook that cannot be made leaves the file as it was.
beam::Result<void> write_workbook(const QString& path, const std::vector<QString>& header,
                                  const std::vector<WorkbookRow>& rows, Links links);

// Why libxlsxwriter failed (`error`, its code), in the program's words. A failure of its own
// files, the parts it writes and zips in a folder of the system's temporary folder, is
// "一時フォルダ FOLDER に書けません", with the system's reason when `system_error` (the errno it
// left) is one that only a failed write gives, such as a full disk; any other, its own text.
QString workbook_failure(int error, int system_error);
