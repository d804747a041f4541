#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "model/failure.h"

class CalculationSheet;
class QImage;

// The forms a sheet is saved in, chosen by the file's suffix.
enum class SheetFormat { pdf, png, svg, text };

std::optional<SheetFormat> sheet_format(const QString& path);

// The content of a sheet's file: a PDF page with the font embedded, a PNG at 300 dpi, an
// SVG, or the sheet's text in UTF-8; when it cannot be made, a failure of the format ("png").
beam::Result<QByteArray> sheet_bytes(const CalculationSheet& sheet, SheetFormat format);
// The sheet as an image at `dpi` pixels to the inch.
QImage sheet_image(const CalculationSheet& sheet, int dpi);

// Writes the file whole or not at all, following a link the path is (the user named it) to a
// regular file only: a FIFO, a socket or a device is refused unopened, as a window must not
// wait on one; when it cannot be written or its suffix names no format, a failure of the path whose
// message names it once and says why: "PATH に書き出せません: WHY".
beam::Result<void> write_sheet(const CalculationSheet& sheet, const QString& path);
