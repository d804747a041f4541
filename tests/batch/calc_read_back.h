#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A workbook as LibreOffice Calc reads it: converted by Calc itself to flat ODF, whose XML
// says each cell's type, stored value and shown text.
struct CalcCell {
    QString type;     // "float", "string", ...; empty for an empty cell
    double value = 0; // for a number
    QString text;     // as shown
    bool bold = false;
};

struct CalcSheet {
    std::vector<std::vector<CalcCell>> rows; // of the first sheet, without trailing empties
    std::vector<double> column_cm;           // the widths of its first columns
    QString error;                           // why there is nothing, when there is not
};

// Runs Calc headless (in a profile of its own, so that tests running together do not share
// one) on `workbook` and reads the first sheet of what it made.
CalcSheet read_back_with_calc(const QString& workbook);
// The same for a workbook held in memory, written to a file of its own first.
CalcSheet read_back_with_calc(const QByteArray& workbook);
