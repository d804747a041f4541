#pragma once

#include <QString>

// A name from a file or from the user (a row's, a member's) as the stem of a file name that
// the program proposes or writes, by one rule: no path separators, no "..", no control
// characters nor marks that turn the text's direction (a listing would show another name), no
// leading "-" or ".", no name that Windows keeps for a device, and with `suffix` at most 255
// bytes. Empty when nothing of the name can serve.
QString safe_file_stem(const QString& name, const QString& suffix);
