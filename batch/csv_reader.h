#pragma once

#include <QString>
#include <QStringDecoder>

#include <optional>
#include <vector>

class QIODevice;

// One record of a CSV file.
struct CsvRecord {
    std::vector<QString> cells;
    qint64 line = 0;                // the line of the file on which the record starts, from 1
    qint64 dropped_cells = 0;       // cells beyond the reader's cap, counted but not kept
    qint64 first_dropped_text = -1; // the index of the first of them that is not blank
    bool unterminated = false;      // the file ended inside a quoted cell
};

// Reads RFC 4180 records from a device, a block at a time, so that memory follows the
// longest record rather than the file. The bytes are decoded as `encoding` (a name that
// QStringDecoder knows), a BOM skipped; line ends CR LF, LF or CR; a quoted cell may hold
// separators, quotes ("") and line ends. Records whose cells are all blank (empty lines,
// or a row of separators) are skipped.
class CsvReader {
  public:
    explicit CsvReader(QIODevice& in, const QString& encoding = QStringLiteral("UTF-8"));

    // The next record, or nothing at the end of the input or after a read error.
    std::optional<CsvRecord> next();
    // Whether the device failed (rather than ended); errorString() says why.
    bool failed() const { return failed_; }
    QString errorString() const { return error_; }

    // At most this many cells of a record are kept; the rest are only counted.
    void setCellCap(qsizetype cap) { cap_ = cap; }

  private:
    bool fill();
    bool at_end();
    QChar peek(qsizetype ahead);
    bool skip_line_end();
    CsvRecord parse_record();

    QIODevice& in_;
    QStringDecoder decoder_;
    QString buffer_;
    qsizetype pos_ = 0;
    qint64 line_ = 1;
    qsizetype cap_ = -1;
    bool ended_ = false;
    bool failed_ = false;
    bool bom_checked_ = false; // a BOM can only come first
    QString error_;
};
