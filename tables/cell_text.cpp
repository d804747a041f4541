#include "tables/cell_text.h"

#include "model/field_text.h"

bool is_blank(QChar c) {
    return c.unicode() < 0x80 && beam::is_blank(static_cast<char>(c.unicode()));
}

QString without_blanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && is_blank(text[first]))
        ++first;
    while (last > first && is_blank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}
