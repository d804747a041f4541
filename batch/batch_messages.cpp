#include "batch/batch_messages.h"

#include "model/shown_text.h"

namespace batch_message {

namespace {

QString escaped(QStringView text) {
    return QString::fromStdString(beam::escaped_controls(text.toString().toStdString()));
}

} // namespace

QString quoted(const QString& cell) {
    constexpr qsizetype longest = 40;
    if (cell.size() <= longest)
        return u'「' + escaped(cell) + u'」';
    // A surrogate pair is kept whole.
    const qsizetype cut = cell[longest - 1].isHighSurrogate() ? longest + 1 : longest;
    return u'「' + escaped(QStringView(cell).first(cut)) + QStringLiteral("…」");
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
