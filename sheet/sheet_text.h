#pragma once

#include <QFont>
#include <QString>

#include <string_view>

// What every part of the sheet writes with: the model's UTF-8 as QString, and the font.
inline QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A figure, then its unit in the sheet's spelling.
inline QString with_unit(const QString& figure, std::string_view unit) {
    return figure + u' ' + to_qstring(unit);
}

// In the sheet's units, tenths of a millimetre.
inline QFont sheet_font(int pixels, bool bold = false) {
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
