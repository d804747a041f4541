#pragma once

#include <QtGlobal>

// Bounds on a spreadsheet's file, which comes from outside: far above any table of beams,
// low enough that a zip bomb or a sheet of a billion cells ends the batch in seconds, in
// little memory.
namespace spreadsheet_limit {

// The file is held in memory, as a zip is read from its end.
inline constexpr qint64 zip_bytes = qint64(64) << 20;
// The zip's entries; a workbook has some dozens.
inline constexpr int entries = 10000;
// The XML read, uncompressed, from all entries together.
inline constexpr qint64 xml_bytes = qint64(256) << 20;
// The cells that hold something, a repeated cell counted each time.
inline constexpr qint64 cells = qint64(1) << 22;
// The columns a row may have; as many as Excel and Calc allow.
inline constexpr qint64 columns = 16384;
// The shared strings of a workbook, and their characters together (held as UTF-16: 32 MiB).
inline constexpr qint64 shared_strings = qint64(1) << 21;
inline constexpr qint64 shared_characters = qint64(1) << 24;
// The sheets' names listed in a message.
inline constexpr int listed_sheets = 20;

} // namespace spreadsheet_limit
