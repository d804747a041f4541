#pragma once

// One beam as the window holds it, kept in a file: a table of one row in the batch's own
// columns, which --batch computes and the window opens again. Every text goes into its cell as
// typed; a load that is off leaves its cells blank, as the batch reads "off", so that what an
// off row held is not kept.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/beam_input.h"
#include "model/failure.h"
#include "design/member_check.h"
#include "model/member_heading.h"

struct BeamFile {
    beam::BeamTexts input;
    // The checks' fields, when they are set: the table then has the check columns.
    std::optional<beam::CheckTexts> checks;
    beam::MemberHeading heading; // the member is the row's name
};

// The header and its one row. The reals (I, E and those of the checks) are written with '.',
// the batch's point, where the window's point (`point`) is another.
struct BeamTable {
    std::vector<std::string> header, row;
};
BeamTable beam_table(const BeamFile& file, std::string_view point);

// The table as CSV in UTF-8 with a BOM.
QByteArray beam_csv(const BeamTable& table);
// The table as a workbook of one sheet: the header in bold; a cell that the batch reads back
// as the same text from a number (digits, one '.', no zeros a number would drop) is a number
// shown with its decimals, every other one text. `shown` names the file in a failure.
beam::Result<QByteArray> beam_xlsx(const BeamTable& table, const QString& shown);

// Writes the beam to `path`, whole or not at all: a workbook when its suffix is .xlsx, CSV when
// it is .csv (any case); any other suffix is refused, as is a FIFO, a socket or a device (a
// window must not wait on one). A failure names the path and says why.
beam::Result<void> write_beam_file(const QString& path, const BeamFile& file,
                                   std::string_view point);
