#pragma once

#include <string>
#include <vector>

// One CSV record in UTF-8 with its CR LF: a cell that holds a separator, a quote or a line
// end is quoted, its quotes doubled.
std::string csv_record(const std::vector<std::string>& cells);

// A cell of text (a name, a message) as a spreadsheet must show it: one that a spreadsheet
// would take for a formula (led by =, +, -, @, a tab or a CR) gets a ' in front.
std::string text_cell(std::string text);
