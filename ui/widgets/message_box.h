#pragma once

class QString;
class QWidget;

// The program's modal boxes: the text, an OK button, the program's title. Each shows its
// text as it is, never as markup, since messages quote names and cells from files.
void show_message(QWidget* parent, const QString& text);
// The error box of a handler that a conversion error ended.
void show_error(QWidget* parent, const QString& text);
// A refusal of something from outside (a file, a row of it).
void show_warning(QWidget* parent, const QString& text);
// Whether the user lets `path`, a file that is there, be replaced (Yes/No, No by default).
bool ask_replace(QWidget* parent, const QString& path);
