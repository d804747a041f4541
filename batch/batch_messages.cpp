#include "batch/batch_messages.h"

namespace batch_message {

QString quoted(const QString& cell) {
    constexpr qsizetype longest = 40;
    if (cell.size() <= longest)
        return u'「' + cell + u'」';
    return u'「' + cell.left(longest) + QStringLiteral("…」");
}

} // namespace batch_message
