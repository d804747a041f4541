#pragma once

#include <QString>

#include <memory>
#include <string>

#include "batch/result_sink.h"
#include "model/failure.h"

class QIODevice;

// The results as a workbook (.xlsx) of one sheet: the header in bold and frozen, the values
// as numbers shown with as many decimals as the result window shows, names and messages as
// text (never a formula), each column as wide as what it holds. The workbook is put together
// in a private folder of the system's temporary folder (TMPDIR), one row in memory at a time,
// and only finish() hands its bytes to `out`: a batch that fails writes nothing there.
class XlsxWriter : public ResultSink {
  public:
    using Opened = beam::Result<std::unique_ptr<XlsxWriter>>;

    // `shown` names the output in messages, and is what a failure names.
    static Opened open(QIODevice& out, const QString& shown);
    ~XlsxWriter() override;

    beam::Result<void> begin(const OutputColumns& columns) override;
    beam::Result<void> add(const ResultRow& row) override;
    beam::Result<void> finish() override;

  private:
    struct Book;
    explicit XlsxWriter(std::unique_ptr<Book> book);
    beam::Result<void> write_text(int column, const QString& text);
    beam::Result<void> write_value(int column, const std::string& text);
    beam::Result<void> failed(int error) const;
    beam::Result<void> copy_workbook();

    std::unique_ptr<Book> book_;
};

// The most rows a sheet holds, its header among them.
inline constexpr long long xlsx_row_cap = 1048576;
// The most characters a cell holds; a longer text is cut.
inline constexpr qsizetype xlsx_text_cap = 32767;

// A cell's text as the sheet's XML holds it, for libxlsxwriter's strings (see xlsx_writer.cpp).
std::string sheet_text(const QString& text);
// The columns a line of text takes in a sheet's standard font, wide characters two; of a text
// of several lines, its longest line.
double display_width(const QString& text);
// How many decimals a number's text shows, and the number format that shows them: "0", "0.0",
// "0.00", ...
int decimals_of(const std::string& text);
std::string number_format(int decimals);

// Why libxlsxwriter failed (`error`, its code), in the program's words. A failure of its own
// files, the parts it writes and zips in a folder of the system's temporary folder, is
// "一時フォルダ FOLDER に書けません", with the system's reason when `system_error` (the errno it
// left) is one that only a failed write gives, such as a full disk; any other, its own text.
QString workbook_failure(int error, int system_error);
