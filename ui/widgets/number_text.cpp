#include "ui/widgets/number_text.h"

#include <QLocale>

#include "model/number_parse.h"

std::string decimal_point() {
    return QLocale().decimalPoint().toStdString();
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int lenient_int(const QString& text, int fallback) {
    return beam::lenient_int(utf8(text), fallback);
}

beam::Result<int> strict_int(const QString& text) {
    return beam::strict_int(utf8(text));
}
