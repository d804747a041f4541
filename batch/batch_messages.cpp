#include "batch/batch_messages.h"

namespace batch_message {

namespace {

// Characters that steer a terminal or the direction of text rather than show: C0 and C1
// controls, DEL, the line and paragraph separators and the bidirectional marks.
bool is_control(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

QString escaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c < 0x80 && is_control(c))
            out += QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0'));
        else if (is_control(c))
            out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
        else
            out += qc;
    }
    return out;
}

// The text escaped, and cut with an ellipsis when long.
QString shortened(const QString& text) {
    constexpr qsizetype longest = 40;
    if (text.size() <= longest)
        return escaped(text);
    // A surrogate pair is kept whole.
    const qsizetype cut = text[longest - 1].isHighSurrogate() ? longest + 1 : longest;
    return escaped(QStringView(text).first(cut)) + u'…';
}

} // namespace

QString quoted(const QString& cell) {
    return u'「' + shortened(cell) + u'」';
}

QString sheet_place(const QString& sheet) {
    return shortened(sheet);
}

QString ignored_columns(const std::vector<QString>& columns) {
    constexpr std::size_t named = 10;
    QString names;
    for (std::size_t k = 0; k < columns.size() && k < named; ++k)
        names += quoted(columns[k]);
    if (columns.size() > named)
        names += QStringLiteral("ほか%1列").arg(columns.size() - named);
    return QStringLiteral("使わない列を読み飛ばします: %1").arg(names);
}

} // namespace batch_message
