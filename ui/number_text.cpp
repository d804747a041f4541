#include "number_text.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

QString decimal_point() {
    return QLocale().decimalPoint();
}

std::optional<int> parse_int(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > std::int64_t{INT32_MAX} + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

ConversionError::ConversionError(const QString& text)
    : std::runtime_error(text.toStdString()), text_(text) {}

QString ConversionError::message() const {
    return QStringLiteral("'%1' は有効な整数値ではありません。").arg(text_);
}

int lenient_int(const QString& text, int fallback) {
    return parse_int(text).value_or(fallback);
}

int strict_int(const QString& text) {
    if (const auto v = parse_int(text))
        return *v;
    throw ConversionError(text);
}

std::optional<double> real_number(const QString& text) {
    QString t = text.trimmed();
    const QString point = decimal_point();
    if (point != u"." && t.contains(u'.'))
        return std::nullopt;
    t.replace(point, QStringLiteral("."));
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    const std::string s = t.toStdString();
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString int_text(long long v) {
    return QString::number(v);
}

QString general_text(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return QString::fromLatin1(buf, res.ptr - buf).replace(u'.', decimal_point());
}

QString fixed_text(double v, int width, int decimals) {
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    const QString digits = QString::fromLatin1(buf, res.ptr - buf).replace(u'.', decimal_point());
    return digits.rightJustified(width, u' ');
}
