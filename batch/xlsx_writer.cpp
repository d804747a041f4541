#include "batch/xlsx_writer.h"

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
#include <string_view>
#include <vector>

#include "batch/output_header.h"
#include "files/output_target.h"
#include "files/temporaries.h"

namespace {

// name, the values, message; then the checks, when the output has them. The sheet column,
// when there is one, comes before them all.
constexpr int message_column = int(1 + beam::result_columns.size());
constexpr int first_check_column = message_column + 1;

// Widths in characters of the sheet's standard font.
constexpr double least_width = 8.43; // a new sheet's own
constexpr double most_width = 255;   // the most a column takes
constexpr double bold_widening = 1.1;

// The workbook is copied to the output in pieces of this size.
constexpr qint64 copy_piece = 64 * 1024;

// Characters that a spreadsheet shows two columns wide: CJK, kana, Hangul, full-width forms.
bool wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

int decimals_of(const std::string& text) {
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

std::string number_format(int decimals) {
    return decimals > 0 ? "0." + std::string(std::size_t(decimals), '0') : "0";
}

// The columns a line of text takes; of a text of several lines, its longest line.
double display_width(const QString& text) {
    double widest = 0, line = 0;
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += wide(c) ? 2 : 1;
    }
    return std::max(widest, line);
}

namespace {

bool hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The code of U+FFFE or U+FFFF, which XML cannot hold and the library writes as they are; else
// nothing.
const char* unheld_code(std::string_view character) {
    if (character == "\xEF\xBF\xBE")
        return "_xFFFE_";
    if (character == "\xEF\xBF\xBF")
        return "_xFFFF_";
    return nullptr;
}

} // namespace

// A cell's text as the sheet's XML holds it. A reader takes "_x0041_" there for the character
// it codes, so a text that holds such a run has its "_" coded ("_x005F_"); the library codes
// control characters itself, the two characters beyond XML are coded here. Cut at xlsx_text_cap
// characters, counted as the library counts them, whole escapes only.
std::string sheet_text(const QString& text) {
    const std::string utf8 = text.toStdString();
    std::string out;
    out.reserve(utf8.size());
    qsizetype characters = 0;
    for (std::size_t k = 0; k < utf8.size();) {
        const bool coded = utf8[k] == '_' && k + 6 < utf8.size() && utf8[k + 1] == 'x' &&
                           std::all_of(&utf8[k + 2], &utf8[k + 6], hex_digit) && utf8[k + 6] == '_';
        std::size_t bytes = 1;
        while (k + bytes < utf8.size() &&
               (static_cast<unsigned char>(utf8[k + bytes]) & 0xC0) == 0x80)
            ++bytes;
        const char* unheld = unheld_code(std::string_view(utf8).substr(k, bytes));
        const qsizetype takes = coded || unheld ? 7 : 1;
        if (characters + takes > xlsx_text_cap)
            break;
        if (coded)
            out += "_x005F";
        if (unheld)
            out += unheld;
        else
            out.append(utf8, k, bytes);
        characters += takes;
        k += bytes;
    }
    return out;
}

struct XlsxWriter::Book {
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
    int first_column = 0; // of the name: 1 after a sheet column
    int system_error = 0; // the errno that closing the workbook left
};

XlsxWriter::Opened XlsxWriter::open(QIODevice& out, const QString& shown) {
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
    book->path = QFile::encodeName(book->folder.filePath(QStringLiteral("results.xlsx")));
    // Each row goes to a file of the folder as soon as the next begins: memory stays flat.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = book->folder_path.data();
    options.use_zip64 = LXW_TRUE;
    book->workbook = workbook_new_opt(book->path.constData(), &options);
    if (book->workbook)
        book->sheet = workbook_add_worksheet(book->workbook, nullptr);
    if (!book->sheet)
        return beam::unexpected(file_failure(
            shown, cannot_write(shown, QStringLiteral("一時フォルダ %1 にブックを作れません")
                                           .arg(shown_path(temporary)))));
    book->bold = workbook_add_format(book->workbook);
    format_set_bold(book->bold);
    return std::unique_ptr<XlsxWriter>(new XlsxWriter(std::move(book)));
}

XlsxWriter::XlsxWriter(std::unique_ptr<Book> book) : book_(std::move(book)) {}

XlsxWriter::~XlsxWriter() = default;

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

beam::Result<void> XlsxWriter::failed(int error) const {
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

beam::Result<void> XlsxWriter::begin(const OutputColumns& columns) {
    book_->first_column = columns.sheet == SheetColumn::present ? 1 : 0;
    const QString header = QString::fromStdString(output_header(columns));
    const QStringList names = header.split(u',');
    book_->widths.assign(std::size_t(names.size()), least_width);
    for (int column = 0; column < int(names.size()); ++column) {
        const std::string name = sheet_text(names[column]);
        if (const lxw_error error = worksheet_write_string(book_->sheet, 0, lxw_col_t(column),
                                                           name.c_str(), book_->bold))
            return failed(error);
        book_->widths[column] =
            std::max(book_->widths[column], display_width(names[column]) * bold_widening);
    }
    worksheet_freeze_panes(book_->sheet, 1, 0);
    book_->next_row = 1;
    return {};
}

beam::Result<void> XlsxWriter::write_text(int column, const QString& text) {
    if (text.isEmpty())
        return {};
    const std::string cell = sheet_text(text);
    if (const lxw_error error = worksheet_write_string(book_->sheet, book_->next_row,
                                                       lxw_col_t(column), cell.c_str(), nullptr))
        return failed(error);
    book_->widths[column] = std::max(book_->widths[column], display_width(text));
    return {};
}

// A value as the number its text shows, in a format that shows it with the same decimals.
beam::Result<void> XlsxWriter::write_value(int column, const std::string& text) {
    if (text.empty())
        return {};
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return write_text(column, QString::fromStdString(text));
    const int decimals = decimals_of(text);
    lxw_format*& format = book_->number_formats[decimals];
    if (!format) {
        format = workbook_add_format(book_->workbook);
        format_set_num_format(format, number_format(decimals).c_str());
    }
    // A rounded -0.00 is 0.
    if (const lxw_error written = worksheet_write_number(book_->sheet, book_->next_row,
                                                         lxw_col_t(column), value + 0.0, format))
        return failed(written);
    book_->widths[column] = std::max(book_->widths[column], double(text.size()));
    return {};
}

beam::Result<void> XlsxWriter::add(const ResultRow& row) {
    if (book_->next_row >= xlsx_row_cap)
        return failed(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    const int at = book_->first_column;
    auto written = at > 0 ? write_text(0, row.sheet) : beam::Result<void>();
    if (written)
        written = write_text(at, row.name);
    for (std::size_t k = 0; written && k < row.values.size(); ++k)
        written = write_value(at + int(1 + k), row.values[k].value);
    if (written)
        written = write_text(at + message_column, row.message);
    // The verdict is text; every other check cell a number.
    for (std::size_t k = 0; written && k < row.checks.size(); ++k)
        written = write_value(at + first_check_column + int(k), row.checks[k]);
    ++book_->next_row;
    return written;
}

beam::Result<void> XlsxWriter::finish() {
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
beam::Result<void> XlsxWriter::copy_workbook() {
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
