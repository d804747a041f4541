#pragma once

#include <QString>

#include <memory>

#include "batch/result_sink.h"
#include "model/failure.h"

class QIODevice;
class WorkbookWriter;

// The results as a workbook (.xlsx) of one sheet (tables/workbook_writer.h): the header in bold
// and frozen, the values as numbers shown with as many decimals as the result window shows,
// names and messages as text (never a formula), each column as wide as what it holds. The
// workbook is put together in the system's temporary folder, one row in memory at a time, and
// only finish() hands its bytes to `out`: a batch that fails writes nothing there.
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
    explicit XlsxWriter(std::unique_ptr<WorkbookWriter> book);

    std::unique_ptr<WorkbookWriter> book_;
    std::size_t first_column_ = 0; // of the name: 1 after a sheet column
};
