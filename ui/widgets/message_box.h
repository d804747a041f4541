#pragma once

class QString;
class QWidget;

// The program's plain modal message: the text, an OK button, the program's title.
void show_message(QWidget* parent, const QString& text);
// The error box of a handler that a conversion error ended.
void show_error(QWidget* parent, const QString& text);
