#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <functional>

#include "batch/batch_table.h"
#include "model/failure.h"

namespace beam {
struct BeamCalculation;
}

struct BatchOptions {
    int threads = 0; // 0: one for each core
    // The input's encoding; empty: decided from its bytes (see InputDecoder).
    QString encoding;
    // The separator of the input's cells: ',', '\t' or ';'; null: decided from its header.
    QChar delimiter;
    // The worksheet of a spreadsheet's file (.xlsx, .ods) to read, hidden or not; empty: the
    // first visible one that holds a table of beams (a header within its first rows); "*":
    // every visible one that holds one, in the workbook's order, each row's sheet named in the
    // output (see all_sheets).
    QString sheet;
    // The CSV output begins with a UTF-8 BOM.
    bool bom = true;
    // Told of every refused row, and of every computed row whose checks were refused (which
    // counts as refused too): the row's name (what), the message (why) and its line in the
    // input; with several sheets read, also of a sheet refused as a whole: its name, at its
    // header's line.
    std::function<void(const beam::Failure& refused)> report_refused;
    // Told which encoding was decided on, when it is not UTF-8 (see InputDecoder); of what the
    // header passed over; of a table's hidden rows; of which sheets were read and not.
    std::function<void(const QString& note)> report_note;
    // Told of every row passed over that is not blank, a heading between groups of beams: its
    // line in the input and the note.
    std::function<void(qint64 line, const QString& note)> report_passed;
    // With several sheets read ("*"), told of each before the notes and rows of it are told,
    // and of an empty name after the last, before the notes of the whole workbook.
    std::function<void(const QString& sheet)> report_sheet;
    // When set, makes the file of a computed row's sheet, on the thread that computed it; it
    // is written into `sheets_folder` (see SheetNames), never through a link found there.
    // The row's checks are there only when the model made them.
    std::function<QByteArray(const BatchRow& row, const beam::BeamCalculation& calc)> make_sheet;
    QString sheets_folder;
    // When set, asked before each sheet is written; false leaves that sheet out (the function
    // has told why) and the batch goes on, to fail at its end at Stage::sheets.
    std::function<bool(const QString& path)> may_write_sheet;
};

// BatchOptions::sheet asking for every sheet that holds a table of beams.
inline const QString all_sheets = QStringLiteral("*");
