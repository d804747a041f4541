#pragma once

#include <QString>

#include <memory>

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
