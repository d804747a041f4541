#include "batch/csv_reader.h"

#include <QIODevice>

#include "model/field_text.h"

namespace {

constexpr qint64 block_size = 1 << 16;

bool blank(const QString& cell) {
    return beam::is_blank_text(cell.toStdString());
}

bool blank_record(const CsvRecord& r) {
    for (const QString& cell : r.cells)
        if (!blank(cell))
            return false;
    return r.first_dropped_text < 0;
}

} // namespace

CsvReader::CsvReader(QIODevice& in, const QString& encoding)
    : in_(in), decoder_(encoding.toLatin1().constData()) {}

// Appends the next block to the buffer; false when nothing more can come.
bool CsvReader::fill() {
    if (ended_)
        return false;
    // What the parser has consumed is let go before the buffer grows again.
    buffer_.remove(0, pos_);
    pos_ = 0;
    QByteArray bytes(block_size, Qt::Uninitialized);
    const qint64 n = in_.read(bytes.data(), block_size);
    if (n <= 0) {
        ended_ = true;
        if (n < 0) {
            failed_ = true;
            error_ = in_.errorString();
        }
        buffer_ += decoder_.decode(QByteArrayView());
        return false;
    }
    bytes.truncate(n);
    buffer_ += decoder_.decode(bytes);
    if (!bom_checked_ && !buffer_.isEmpty()) {
        bom_checked_ = true;
        if (buffer_.front() == QChar::ByteOrderMark)
            buffer_.remove(0, 1);
    }
    return true;
}

// The character `ahead` places past the current one, reading on as needed; a null
// character past the end of the input.
QChar CsvReader::peek(qsizetype ahead) {
    while (pos_ + ahead >= buffer_.size())
        if (!fill())
            return pos_ + ahead < buffer_.size() ? buffer_[pos_ + ahead] : QChar();
    return buffer_[pos_ + ahead];
}

bool CsvReader::at_end() {
    return pos_ >= buffer_.size() && !fill() && pos_ >= buffer_.size();
}

std::optional<CsvRecord> CsvReader::next() {
    while (!at_end()) {
        CsvRecord r = parse_record();
        if (!blank_record(r) || r.unterminated)
            return r;
    }
    return std::nullopt;
}

// Consumes a line end at the current place, if there is one: CR LF, LF or CR.
bool CsvReader::skip_line_end() {
    const QChar c = peek(0);
    if (c != u'\r' && c != u'\n')
        return false;
    ++pos_;
    if (c == u'\r' && peek(0) == u'\n')
        ++pos_;
    ++line_;
    return true;
}

CsvRecord CsvReader::parse_record() {
    CsvRecord record;
    record.line = line_;
    QString cell;
    const auto end_cell = [&] {
        if (cap_ < 0 || qsizetype(record.cells.size()) < cap_) {
            record.cells.push_back(std::move(cell));
        } else {
            if (record.first_dropped_text < 0 && !blank(cell))
                record.first_dropped_text = qint64(record.cells.size()) + record.dropped_cells;
            ++record.dropped_cells;
        }
        cell = QString();
    };

    bool quoted = false; // inside the quoted part of a cell
    while (true) {
        if (at_end()) {
            record.unterminated = quoted;
            end_cell();
            return record;
        }
        const QChar c = buffer_[pos_];
        if (quoted) {
            if (c == u'"') {
                // A doubled quote stands for one; a single one ends the quoted part.
                if (peek(1) == u'"') {
                    cell += u'"';
                    pos_ += 2;
                } else {
                    quoted = false;
                    ++pos_;
                }
            } else if (c == u'\r' || c == u'\n') {
                cell += c;
                ++pos_;
                if (c == u'\r' && peek(0) == u'\n') {
                    cell += u'\n';
                    ++pos_;
                }
                ++line_;
            } else {
                cell += c;
                ++pos_;
            }
            continue;
        }
        if (c == u',') {
            ++pos_;
            end_cell();
        } else if (skip_line_end()) {
            end_cell();
            return record;
        } else if (c == u'"' && cell.isEmpty()) {
            quoted = true;
            ++pos_;
        } else {
            // Text after a closing quote, or a quote inside an unquoted cell, is kept as it is.
            cell += c;
            ++pos_;
        }
    }
}
