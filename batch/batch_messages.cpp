#include "batch/batch_messages.h"

#include "model/shown_text.h"

namespace batch_message {

namespace {

QString escaped(QStringView text) {
    return QString::fromStdString(beam::escaped_controls(text.toString().toStdString()));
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
