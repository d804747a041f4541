#pragma once

#include <QLabel>

// Labels size themselves to their text, as designed; every caption the program changes
// goes through here.
inline void set_caption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}
