#include "batch/xlsx_writer.h"

#include <QStringList>

#include <vector>

#include "batch/output_header.h"
#include "tables/workbook_writer.h"

namespace {

// name, the values, message; then the checks, when the output has them. The sheet column,
// when there is one, comes before them all.
constexpr std::size_t message_column = 1 + beam::result_columns.size();

} // namespace

XlsxWriter::Opened XlsxWriter::open(QIODevice& out, const QString& shown) {
    auto book = WorkbookWriter::open(out, shown, {.streamed = true, .frozen_header = true});
    if (!book)
        return beam::unexpected(std::move(book).error());
    return std::unique_ptr<XlsxWriter>(new XlsxWriter(std::move(*book)));
}

XlsxWriter::XlsxWriter(std::unique_ptr<WorkbookWriter> book) : book_(std::move(book)) {}

XlsxWriter::~XlsxWriter() = default;

beam::Result<void> XlsxWriter::begin(const OutputColumns& columns) {
    first_column_ = columns.sheet == SheetColumn::present ? 1 : 0;
    const QStringList names = QString::fromStdString(output_header(columns)).split(u',');
    return book_->header(std::vector<QString>(names.begin(), names.end()));
}

// The values and the check cells are numbers, but for the verdict, which is no number and so
// stays a text.
beam::Result<void> XlsxWriter::add(const ResultRow& row) {
    const std::size_t at = first_column_;
    WorkbookRow cells(at + message_column + 1 + row.checks.size());
    if (at > 0)
        cells[0] = WorkbookCell::text_of(row.sheet);
    cells[at] = WorkbookCell::text_of(row.name);
    for (std::size_t k = 0; k < row.values.size(); ++k)
        cells[at + 1 + k] = WorkbookCell::number_of(row.values[k].value);
    cells[at + message_column] = WorkbookCell::text_of(row.message);
    for (std::size_t k = 0; k < row.checks.size(); ++k)
        cells[at + message_column + 1 + k] = WorkbookCell::number_of(row.checks[k]);
    return book_->add(cells);
}

beam::Result<void> XlsxWriter::finish() {
    return book_->finish();
}
