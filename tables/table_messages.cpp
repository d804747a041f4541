#include "tables/table_messages.h"

#include "model/shown_text.h"

namespace table_message {

namespace {

QString escaped(QStringView text) {
    return QString::fromStdString(beam::escaped_controls(text.toString().toStdString()));
}

} // namespace

QString shortened(const QString& text) {
    constexpr qsizetype longest = 40;
    if (text.size() <= longest)
        return escaped(text);
    // A surrogate pair is kept whole.
    const qsizetype cut = text[longest - 1].isHighSurrogate() ? longest + 1 : longest;
    return escaped(QStringView(text).first(cut)) + u'…';
}

QString quoted(const QString& cell) {
    return u'「' + shortened(cell) + u'」';
}

QString sheet_place(const QString& sheet) {
    return shortened(sheet);
}

} // namespace table_message
