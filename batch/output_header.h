#pragma once

#include <string>

#include "batch/result_sink.h"

class BatchColumns;

// The check columns that a table's columns give the output.
CheckColumns output_checks(const BatchColumns& columns);

// The header of the output table.
extern const char* const batch_output_header;
// The same, led by the sheet column and followed by the check columns when the output has them.
std::string output_header(const OutputColumns& columns);
