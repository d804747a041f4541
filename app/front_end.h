#pragma once

// Which front end the arguments ask for: the windows take no arguments but Qt's own options
// (-platform, -style, ... with their values); any other argument asks for the command line,
// so that a mistyped option is told rather than ignored.
bool wants_command_line(int argc, char** argv);
