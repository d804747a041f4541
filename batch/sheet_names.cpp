#include "batch/sheet_names.h"

namespace {

const QString suffix = QStringLiteral(".pdf");

} // namespace

SheetNames::SheetNames(const QString& folder) : folder_(folder) {}

QString SheetNames::path_for(const QString& name, qint64 line) {
    QString stem = safe_file_stem(name, suffix);
    if (stem.isEmpty() || taken_.contains(stem))
        stem = QString::number(line);
    for (int k = 2; taken_.contains(stem); ++k)
        stem = QStringLiteral("%1_%2").arg(line).arg(k);
    taken_.insert(stem);
    return folder_.filePath(stem + suffix);
}
