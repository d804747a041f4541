#include "tables/csv_reader.h"

#include <QBuffer>

#include <utility>

#include "files/failure_text.h"
#include "tables/cell_text.h"
#include "tables/table_messages.h"

namespace {

bool blank(const QString& cell) {
    return without_blanks(cell).isEmpty();
}

bool blank_record(const CsvRecord& r) {
    if (r.long_cell >= 0 || r.long_record || r.first_dropped_text >= 0)
        return false;
    for (const QString& cell : r.cells)
        if (!blank(cell))
            return false;
    return true;
}

} // namespace

CsvReader::CsvReader(QIODevice& in, const QString& encoding,
                     std::function<void(const QString&)> note)
    : decoder_(in, encoding, std::move(note)) {}

void CsvReader::fail(beam::Failure failure) {
    ended_ = true;
    failure_ = std::move(failure);
}

// Appends the next piece of text to the buffer; false when nothing more can come.
bool CsvReader::fill() {
    if (ended_)
        return false;
    // What the parser has consumed is let go before the buffer grows again.
    buffer_.remove(0, pos_);
    pos_ = 0;
    auto text = decoder_.read();
    if (!text) {
        fail(std::move(text).error());
        return false;
    }
    if (text->isEmpty()) {
        ended_ = true;
        return false;
    }
    buffer_ += *text;
    if (!bom_checked_) {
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

namespace {

// The cells of a row looked at: no header is wider.
constexpr qsizetype header_cells = 256;

// The first of `rows` records of the text, split at `separator`, that `is_header`; or -1.
int header_at(const QString& text, QChar separator, int rows,
              const std::function<bool(const std::vector<QString>&)>& is_header) {
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    reader.setSeparator(separator);
    reader.setCellCap(header_cells);
    for (int k = 0; k < rows; ++k) {
        const auto record = reader.next();
        if (!record)
            break;
        if (is_header(record->cells))
            return k;
    }
    return -1;
}

} // namespace

bool CsvReader::decideSeparator(const std::function<bool(const std::vector<QString>&)>& is_header,
                                int rows) {
    if (separator_given_)
        return false;
    while (buffer_.size() - pos_ < lookahead_chars && fill()) {
    }
    if (failure_)
        return false;
    const QString ahead = buffer_.mid(pos_, lookahead_chars);
    int first = -1;
    for (const QChar candidate : {u',', u'\t', u';'}) {
        const int at = header_at(ahead, candidate, rows, is_header);
        if (at >= 0 && (first < 0 || at < first)) {
            first = at;
            separator_ = candidate;
        }
    }
    return true;
}

std::optional<CsvRecord> CsvReader::next() {
    if (put_back_) {
        std::optional<CsvRecord> r = std::exchange(put_back_, std::nullopt);
        record_line_ = r->line;
        return r;
    }
    while (!at_end()) {
        CsvRecord r = parse_record();
        if (failure_)
            break;
        if (!blank_record(r) || r.unterminated) {
            record_line_ = r.line;
            return r;
        }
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
    return true;
}

// A record put together a character at a time, within the caps on its cells and on itself:
// a cell beyond the cap of cells is only counted, and whether it holds text noted.
class CsvReader::RecordBuilder {
  public:
    RecordBuilder(CsvRecord& record, qsizetype cap) : record_(record), cap_(cap) {}

    // Whether the cell has a character: a quote no longer opens it.
    bool begun() const { return begun_; }

    void add(QChar c) {
        begun_ = true;
        if (!keeping()) {
            dropped_text_ = dropped_text_ || !is_blank(c);
        } else if (cell_.size() >= cell_length_cap || record_.length >= record_length_cap) {
            cut_ = true;
        } else {
            cell_ += c;
            ++record_.length;
        }
    }

    void end_cell() {
        const auto index = qint64(record_.cells.size()) + record_.dropped_cells;
        if (keeping()) {
            if (cut_ && cell_.size() >= cell_length_cap && record_.long_cell < 0)
                record_.long_cell = index;
            else if (cut_)
                record_.long_record = true;
            record_.cells.push_back(std::move(cell_));
        } else {
            if (record_.first_dropped_text < 0 && dropped_text_)
                record_.first_dropped_text = index;
            ++record_.dropped_cells;
        }
        cell_ = QString();
        cut_ = dropped_text_ = begun_ = false;
    }

  private:
    bool keeping() const { return cap_ < 0 || qsizetype(record_.cells.size()) < cap_; }

    CsvRecord& record_;
    qsizetype cap_;
    QString cell_;
    bool cut_ = false;          // the cell lost characters to a cap
    bool dropped_text_ = false; // a cell beyond the cap holds something not blank
    bool begun_ = false;
};

// One character of a cell's quoted part (a doubled quote, or a line end, as one); false when
// it is the quote that ends the part.
bool CsvReader::read_quoted(RecordBuilder& builder) {
    const QChar c = buffer_[pos_];
    if (c == u'"') {
        // A doubled quote stands for one; a single one ends the quoted part.
        if (peek(1) != u'"') {
            ++pos_;
            return false;
        }
        builder.add(u'"');
        pos_ += 2;
        return true;
    }
    builder.add(c);
    ++pos_;
    if (c == u'\r' && peek(0) == u'\n') {
        builder.add(u'\n');
        ++pos_;
    }
    return true;
}

CsvRecord CsvReader::parse_record() {
    CsvRecord record;
    record.line = row_++;
    RecordBuilder builder(record, cap_);
    bool quoted = false; // inside the quoted part of a cell
    for (qint64 read = 1;; ++read) {
        if (at_end()) {
            record.unterminated = quoted;
            builder.end_cell();
            return record;
        }
        if (read > record_length_bound) {
            fail(make_failure({}, table_message::endless_record(record_length_bound), record.line));
            return record;
        }
        if (quoted) {
            quoted = read_quoted(builder);
            continue;
        }
        const QChar c = buffer_[pos_];
        if (c == separator_) {
            ++pos_;
            builder.end_cell();
        } else if (skip_line_end()) {
            builder.end_cell();
            return record;
        } else if (c == u'"' && !builder.begun()) {
            quoted = true;
            ++pos_;
        } else {
            // Text after a closing quote, or a quote inside an unquoted cell, is kept as it is.
            builder.add(c);
            ++pos_;
        }
    }
}
