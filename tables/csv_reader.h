#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "tables/input_encoding.h"

class QIODevice;

// What a record may hold; no real table comes near it. A longer cell is kept cut at the
// cap, and so is the record beyond its cap; a record that runs on past the bound (an
// endless line, a device of zeros) ends the reading.
inline constexpr qsizetype cell_length_cap = qsizetype(1) << 20;   // characters kept
inline constexpr qsizetype record_length_cap = qsizetype(1) << 22; // characters kept
inline constexpr qint64 record_length_bound = qint64(1) << 28;     // characters read

// A cell of a spreadsheet that holds no value to read: its formula's error (as "#N/A"), or a
// formula saved without its result (as a program that does not compute writes it).
struct UnreadableCell {
    enum class Why { error, no_result };
    qint64 index = 0;
    Why why = Why::error;
};

// One record of a CSV file.
struct CsvRecord {
    std::vector<QString> cells;
    // The row on which a spreadsheet shows the record, from 1: every record is one row, and
    // so is every blank line; a line end inside quotes is not.
    qint64 line = 0;
    qint64 dropped_cells = 0;       // cells beyond the reader's cap, counted but not kept
    qint64 first_dropped_text = -1; // the index of the first of them that is not blank
    qint64 long_cell = -1;          // the index of the first cell cut at cell_length_cap
    bool long_record = false;       // cells cut at record_length_cap
    qsizetype length = 0;           // the characters kept
    bool unterminated = false;      // the file ended inside a quoted cell
    bool hidden = false;            // a spreadsheet's row that its sheet hides
    // Of a spreadsheet's row, the kept cells that hold no value, in their order; such a cell's
    // text is what the sheet shows (an error's "#N/A"), or empty.
    std::vector<UnreadableCell> unreadable;

    const UnreadableCell* unreadable_at(qint64 index) const {
        for (const UnreadableCell& u : unreadable)
            if (u.index == index)
                return &u;
        return nullptr;
    }
};

// Reads RFC 4180 records from a device once, front to back, a block at a time, so that
// memory stays flat whatever the file. The bytes are decoded as `encoding` (a name that
// QStringDecoder knows; empty: decided from the bytes, see InputDecoder, and `note` told),
// a BOM skipped; cells apart by commas, tabs or semicolons (see setSeparator); line ends
// CR LF, LF or CR; a quoted cell may hold separators, quotes ("")
// and line ends. Records whose cells are all blank (empty lines, or a row of separators)
// are skipped.
class CsvReader {
  public:
    explicit CsvReader(QIODevice& in, const QString& encoding = QStringLiteral("UTF-8"),
                       std::function<void(const QString&)> note = {});

    // The next record, or nothing at the end of the input or after a failure.
    std::optional<CsvRecord> next();
    // Why the input could not be read to its end (its device, its bytes, a record without
    // end), and where: the row of a record without end, the line of the file (as a text editor
    // counts it) of a byte that cannot be read; or 0. Null while it reads.
    const beam::Failure* failure() const { return failure_ ? &*failure_ : nullptr; }
    // The row of the last record given, or 0.
    qint64 recordLine() const { return record_line_; }

    // The separator of cells: ',' unless set, or decided before the first record.
    void setSeparator(QChar separator) {
        if (!separator.isNull())
            separator_ = separator, separator_given_ = true;
    }
    QChar separator() const { return separator_; }
    // When no separator was set: decides it from the text ahead, a comma, a tab or a
    // semicolon, whichever first gives a record that `is_header`; a comma when none does.
    // Only the first lookahead_chars characters are looked at. True when it decided.
    static constexpr qsizetype lookahead_chars = qsizetype(1) << 18;
    bool decideSeparator(const std::function<bool(const std::vector<QString>&)>& is_header,
                         int rows);

    // Gives the record back, to be the next one again.
    void put_back(CsvRecord record) { put_back_ = std::move(record); }

    // At most this many cells of a record are kept; the rest are only counted.
    void setCellCap(qsizetype cap) { cap_ = cap; }

  private:
    class RecordBuilder;

    bool fill();
    bool at_end();
    QChar peek(qsizetype ahead);
    bool skip_line_end();
    CsvRecord parse_record();
    bool read_quoted(RecordBuilder& builder);
    void fail(beam::Failure failure);

    InputDecoder decoder_;
    std::optional<CsvRecord> put_back_;
    QString buffer_;
    qsizetype pos_ = 0;
    qint64 row_ = 1;
    qint64 record_line_ = 0;
    qsizetype cap_ = -1;
    QChar separator_ = u',';
    bool separator_given_ = false;
    bool ended_ = false;
    bool bom_checked_ = false; // a BOM can only come first
    std::optional<beam::Failure> failure_;
};
