#pragma once

#include <string>
#include <string_view>

// Text from outside (a cell, a file's name) as a message shows it on a terminal or in a table.
namespace beam {

// Its control characters escaped (\n, \x1b, \u202e; a backslash doubled), so that it can
// neither forge a line of the messages nor steer the terminal that shows them: C0 and C1
// controls, DEL, the line and paragraph separators and the marks that turn the direction of
// text. A byte that is no UTF-8 is escaped as \xHH. Texts are UTF-8.
std::string escaped_controls(std::string_view text);

} // namespace beam
