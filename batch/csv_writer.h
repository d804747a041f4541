#pragma once

#include <string>
#include <vector>

// One CSV record in UTF-8 with its CR LF: a cell that holds a separator, a quote or a line
// end is quoted, its quotes doubled.
std::string csv_record(const std::vector<std::string>& cells);
