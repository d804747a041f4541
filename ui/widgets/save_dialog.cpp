#include "ui/widgets/save_dialog.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "ui/widgets/message_box.h"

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

QString path_with_suffix(const SaveChoice& choice, const QStringList& filters) {
    const QString suffix = QFileInfo(choice.path).suffix();
    for (const QString& filter : filters)
        if (!suffix.isEmpty() && filter_suffix(filter).compare(suffix, Qt::CaseInsensitive) == 0)
            return choice.path;
    const QString added = filter_suffix(choice.filter);
    return added.isEmpty() ? choice.path : choice.path + u'.' + added;
}

SaveChoice ask_save_choice(QWidget* parent, const QString& caption, const QString& start,
                           const QStringList& filters) {
    QFileDialog dialog(parent, caption);
    prepare_save_dialog(dialog, start, filters);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {dialog.selectedFiles().value(0), dialog.selectedNameFilter()};
}

QString confirmed_path(QWidget* parent, const SaveChoice& choice, const QStringList& filters) {
    if (choice.path.isEmpty())
        return {};
    const QString path = path_with_suffix(choice, filters);
    if (path != choice.path && QFileInfo::exists(path) && !ask_replace(parent, path))
        return {};
    return path;
}

QString ask_save_path(QWidget* parent, const QString& caption, const QString& start,
                      const QStringList& filters) {
    return confirmed_path(parent, ask_save_choice(parent, caption, start, filters), filters);
}
