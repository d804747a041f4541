#include "ui/widgets/save_dialog.h"

#include <QFileInfo>
#include <QRegularExpression>

QString filter_suffix(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([A-Za-z0-9]+))"));
    return pattern.match(filter).captured(1);
}

void prepare_save_dialog(QFileDialog& dialog, const QString& start, const QStringList& filters) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    QString chosen = filters.value(0);
    const QString suffix = QFileInfo(start).suffix();
    for (const QString& filter : filters)
        if (!suffix.isEmpty() && filter_suffix(filter).compare(suffix, Qt::CaseInsensitive) == 0)
            chosen = filter;
    dialog.selectNameFilter(chosen);
    dialog.setDefaultSuffix(filter_suffix(chosen));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(filter_suffix(filter)); });
    if (!start.isEmpty())
        dialog.selectFile(start);
}

QString ask_save_path(QWidget* parent, const QString& caption, const QString& start,
                      const QStringList& filters) {
    QFileDialog dialog(parent, caption);
    prepare_save_dialog(dialog, start, filters);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
