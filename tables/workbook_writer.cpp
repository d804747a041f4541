#include "tables/workbook_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>
#include <utility>

#include "files/failure_text.h"
#include "files/output_target.h"
#include "files/temporaries.h"
#include "tables/workbook_text.h"

namespace {

// Widths in characters of the sheet's standard font.
constexpr double least_width = 8.43; // a new sheet's own
constexpr double most_width = 255;   // the most a column takes
constexpr double bold_widening = 1.1;

// The workbook is copied to the output in pieces of this size.
constexpr qint64 copy_piece = 64 * 1024;

} // namespace

WorkbookCell WorkbookCell::typed(std::string text) {
    const Kind kind = reads_back_as_number(text) ? Kind::number : Kind::text;
    return {kind, std::move(text)};
}

struct WorkbookWriter::Book {
    Book(QIODevice& out, const QString& shown, const QString& temporary)
        : out(out), shown(shown), folder(temporary + QStringLiteral("/simple-beam-XXXXXX")) {}
    ~Book() {
        if (workbook)
            lxw_workbook_free(workbook);
        if (!folder_path.isEmpty()) {
            folder.remove();
            forget_temporary(folder_path);
        }
    }

    QIODevice& out;
    QString shown;
    QTemporaryDir folder;
    QByteArray path;
    QByteArray folder_path;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* bold = nullptr;
    std::map<int, lxw_format*> number_formats; // by decimals
    std::vector<double> widths;
    lxw_row_t next_row = 0;
    bool frozen_header = false;
    int system_error = 0; // the errno that closing the workbook left
};

WorkbookWriter::Opened WorkbookWriter::open(QIODevice& out, const QString& shown,
                                            WorkbookForm form) {
    // Empty when TMPDIR names no folder: never the root instead.
    const QString temporary = QDir::tempPath();
    if (temporary.isEmpty())
        return beam::unexpected(file_failure(
            shown, cannot_write(shown, QStringLiteral("一時フォルダ %1（TMPDIR）がありません")
                                           .arg(shown_path(qEnvironmentVariable("TMPDIR"))))));
    std::unique_ptr<Book> book; // outlives the work, as its end forgets the folder
    // The library makes its files in the folder; were the folder removed meanwhile on a signal,
    // it would make them elsewhere.
    TemporaryWork work;
    book = std::make_unique<Book>(out, shown, temporary);
    if (!book->folder.isValid())
        return beam::unexpected(file_failure(
            shown,
            cannot_write(shown,
                         QStringLiteral("一時フォルダ %1 に作業用のフォルダを作れません: %2")
                             .arg(shown_path(temporary),
                                  errno ? system_reason(errno) : book->folder.errorString()))));
    book->folder_path = QFile::encodeName(book->folder.path());
    work.made(book->folder_path);
    book->path = QFile::encodeName(book->folder.filePath(QStringLiteral("book.xlsx")));
    lxw_workbook_options options{};
    options.tmpdir = book->folder_path.data();
    if (form.streamed) {
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
    }
    book->workbook = workbook_new_opt(book->path.constData(), &options);
    if (book->workbook)
        book->sheet = workbook_add_worksheet(book->workbook, nullptr);
    if (!book->sheet)
        return beam::unexpected(file_failure(
            shown, cannot_write(shown, QStringLiteral("一時フォルダ %1 にブックを作れません")
                                           .arg(shown_path(temporary)))));
    book->bold = workbook_add_format(book->workbook);
    format_set_bold(book->bold);
    book->frozen_header = form.frozen_header;
    return std::unique_ptr<WorkbookWriter>(new WorkbookWriter(std::move(book)));
}

WorkbookWriter::WorkbookWriter(std::unique_ptr<Book> book) : book_(std::move(book)) {}

WorkbookWriter::~WorkbookWriter() = default;

QString workbook_failure(int error, int system_error) {
    switch (static_cast<lxw_error>(error)) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: {
        QString why =
            QStringLiteral("一時フォルダ %1 に書けません").arg(shown_path(QDir::tempPath()));
        // Reasons that no call which succeeded leaves behind.
        for (const int written : {ENOSPC, EDQUOT, EFBIG, EIO, EROFS})
            if (system_error == written)
                why += QStringLiteral(": ") + system_reason(written);
        return why;
    }
    default:
        return QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)));
    }
}

beam::Result<void> WorkbookWriter::failed(int error) const {
    if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        return beam::unexpected(file_failure(
            book_->shown,
            cannot_write(book_->shown,
                         QStringLiteral("ブック（.xlsx）のシートは見出しを入れて %1 行までです。"
                                        "それより多い表は CSV に書き出してください")
                             .arg(xlsx_row_cap))));
    return beam::unexpected(file_failure(
        book_->shown, cannot_write(book_->shown, workbook_failure(error, book_->system_error))));
}

beam::Result<void> WorkbookWriter::header(const std::vector<QString>& names) {
    book_->widths.assign(names.size(), least_width);
    for (int column = 0; column < int(names.size()); ++column)
        if (auto written = write_heading(column, names[column]); !written)
            return written;
    if (book_->frozen_header)
        worksheet_freeze_panes(book_->sheet, 1, 0);
    book_->next_row = 1;
    return {};
}

beam::Result<void> WorkbookWriter::write_heading(int column, const QString& name) {
    const std::string text = sheet_text(name.toStdString());
    if (const lxw_error error =
            worksheet_write_string(book_->sheet, 0, lxw_col_t(column), text.c_str(), book_->bold))
        return failed(error);
    book_->widths[column] = std::max(book_->widths[column], display_width(name) * bold_widening);
    return {};
}

beam::Result<void> WorkbookWriter::write_cell(unsigned row, int column, const WorkbookCell& cell) {
    return cell.kind == WorkbookCell::Kind::number ? write_number(row, column, cell.text)
                                                   : write_text(row, column, cell.text);
}

beam::Result<void> WorkbookWriter::write_text(unsigned row, int column, const std::string& text) {
    if (text.empty())
        return {};
    const std::string cell = sheet_text(text);
    if (const lxw_error error =
            worksheet_write_string(book_->sheet, row, lxw_col_t(column), cell.c_str(), nullptr))
        return failed(error);
    book_->widths[column] =
        std::max(book_->widths[column], display_width(QString::fromStdString(text)));
    return {};
}

// A value as the number its text shows, in a format that shows it with the same decimals.
beam::Result<void> WorkbookWriter::write_number(unsigned row, int column, const std::string& text) {
    if (text.empty())
        return {};
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return write_text(row, column, text);
    const int decimals = decimals_of(text);
    lxw_format*& format = book_->number_formats[decimals];
    if (!format) {
        format = workbook_add_format(book_->workbook);
        format_set_num_format(format, number_format(decimals).c_str());
    }
    // A rounded -0.00 is 0.
    if (const lxw_error written =
            worksheet_write_number(book_->sheet, row, lxw_col_t(column), value + 0.0, format))
        return failed(written);
    book_->widths[column] = std::max(book_->widths[column], double(text.size()));
    return {};
}

beam::Result<void> WorkbookWriter::add(const WorkbookRow& row) {
    if (book_->next_row >= xlsx_row_cap)
        return failed(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    if (book_->widths.size() < row.size())
        book_->widths.resize(row.size(), least_width);
    beam::Result<void> written;
    for (std::size_t k = 0; written && k < row.size(); ++k)
        written = write_cell(book_->next_row, int(k), row[k]);
    ++book_->next_row;
    return written;
}

beam::Result<void> WorkbookWriter::finish() {
    for (int column = 0; column < int(book_->widths.size()); ++column)
        worksheet_set_column(book_->sheet, lxw_col_t(column), lxw_col_t(column),
                             std::min(most_width, book_->widths[column] + 1), nullptr);
    // The rows went to a file through stdio, which keeps a failed write to itself.
    if (FILE* rows = book_->sheet->optimize_tmpfile; rows && (fflush(rows) != 0 || ferror(rows)))
        return beam::unexpected(file_failure(
            book_->shown, cannot_write(book_->shown, QStringLiteral("一時フォルダ %1 に書けません")
                                                         .arg(shown_path(QDir::tempPath())))));
    lxw_error closed;
    {
        const TemporaryWork work; // the parts of the workbook are made in the folder
        errno = 0;
        closed = workbook_close(std::exchange(book_->workbook, nullptr));
        book_->system_error = errno;
    }
    if (closed != LXW_NO_ERROR)
        return failed(closed);
    return copy_workbook();
}

// The finished workbook, byte for byte, to the output.
beam::Result<void> WorkbookWriter::copy_workbook() {
    QFile workbook(QFile::decodeName(book_->path));
    if (!workbook.open(QIODevice::ReadOnly))
        return beam::unexpected(
            file_failure(book_->shown, cannot_write(book_->shown, workbook.errorString())));
    QByteArray piece;
    while (!workbook.atEnd()) {
        piece = workbook.read(copy_piece);
        if (piece.isEmpty())
            return beam::unexpected(
                file_failure(book_->shown, cannot_write(book_->shown, workbook.errorString())));
        if (book_->out.write(piece) != piece.size())
            return beam::unexpected(file_failure(book_->shown, book_->out.errorString()));
    }
    return {};
}

// Column by column, each heading before the cells below it: the texts are shared in that
// order, as a beam's file has always held them.
beam::Result<void> WorkbookWriter::table(const std::vector<QString>& header,
                                         const std::vector<WorkbookRow>& rows) {
    if (rows.size() >= std::size_t(xlsx_row_cap))
        return failed(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    std::size_t columns = header.size();
    for (const WorkbookRow& row : rows)
        columns = std::max(columns, row.size());
    book_->widths.assign(columns, least_width);
    for (std::size_t k = 0; k < columns; ++k) {
        if (k < header.size())
            if (auto written = write_heading(int(k), header[k]); !written)
                return written;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (k < rows[r].size())
                if (auto written = write_cell(unsigned(r + 1), int(k), rows[r][k]); !written)
                    return written;
    }
    book_->next_row = lxw_row_t(rows.size() + 1);
    return {};
}

beam::Result<QByteArray> workbook_bytes(const std::vector<QString>& header,
                                        const std::vector<WorkbookRow>& rows,
                                        const QString& shown) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    auto writer = WorkbookWriter::open(out, shown, {});
    if (!writer)
        return beam::unexpected(std::move(writer).error());
    beam::Result<void> written = (*writer)->table(header, rows);
    if (written)
        written = (*writer)->finish();
    if (!written)
        return beam::unexpected(written.error());
    return bytes;
}

beam::Result<void> write_workbook(const QString& path, const std::vector<QString>& header,
                                  const std::vector<WorkbookRow>& rows, Links links) {
    const auto bytes = workbook_bytes(header, rows, path);
    if (!bytes)
        return beam::unexpected(bytes.error());
    return write_file(path, *bytes, links);
}
