#pragma once

#include <QString>

// A cell's text read with the model's rule of blanks (ASCII space and control characters),
// so that the table and the window agree on what is empty.
bool is_blank(QChar c);
QString without_blanks(const QString& text);
