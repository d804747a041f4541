#include "batch/batch_messages.h"

namespace batch_message {

QString ignored_columns(const std::vector<QString>& columns) {
    constexpr std::size_t named = 10;
    QString names;
    for (std::size_t k = 0; k < columns.size() && k < named; ++k)
        names += table_message::quoted(columns[k]);
    if (columns.size() > named)
        names += QStringLiteral("ほか%1列").arg(columns.size() - named);
    return QStringLiteral("使わない列を読み飛ばします: %1").arg(names);
}

} // namespace batch_message
