#include "ui/beam_file_save.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QSettings>
#include <QStandardPaths>

#include "batch/beam_file_writer.h"
#include "files/file_names.h"
#include "ui/U_Main.h"
#include "ui/beam_checks.h"
#include "ui/check_settings.h"
#include "ui/program_settings.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/save_dialog.h"

namespace {

const QString folder_key = QStringLiteral("beam_file/folder");
const QString suffix_key = QStringLiteral("beam_file/suffix");
// The sheet's save remembers its folder here (ui/sheet_actions.cpp).
const QString sheet_folder_key = QStringLiteral("sheet/folder");

const QStringList filters = {QStringLiteral("CSV (*.csv)"),
                             QStringLiteral("Excel ブック (*.xlsx)")};

BeamFile beam_file(const TF_Main& window) {
    return {window.input_texts(), beam_check_fields(window), check_settings::kept_heading()};
}

} // namespace

BeamFileSave::BeamFileSave(TF_Main* window) : QObject(window), window_(window) {
    auto* action = new QAction(QStringLiteral("計算条件を保存(&S)..."), window_);
    action->setObjectName(QStringLiteral("save_beam"));
    action->setShortcut(QKeySequence::Save);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, &BeamFileSave::save_as);
    window_->addAction(action);
}

QString BeamFileSave::default_save_path() const {
    const QSettings s = program_settings();
    QString folder = s.value(folder_key).toString();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = s.value(sheet_folder_key).toString();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suffix = s.value(suffix_key).toString() == QStringLiteral("xlsx")
                               ? QStringLiteral("xlsx")
                               : QStringLiteral("csv");
    const QString member = from_utf8(check_settings::kept_heading().member);
    // Named by the one rule of the program's file names; "梁" when nothing of the name serves.
    QString stem = safe_file_stem(member, u'.' + suffix);
    if (stem.isEmpty())
        stem = QStringLiteral("梁");
    return QDir(folder).filePath(stem + u'.' + suffix);
}

bool BeamFileSave::save_to(const QString& path) {
    if (const auto written = write_beam_file(path, beam_file(*window_), decimal_point());
        !written) {
        show_error(window_, QStringLiteral("計算条件を保存できません。\n%1")
                                .arg(QString::fromStdString(written.error().why)));
        return false;
    }
    const QFileInfo saved(path);
    QSettings s = program_settings();
    s.setValue(folder_key, saved.absolutePath());
    s.setValue(suffix_key, saved.suffix().toLower() == QStringLiteral("xlsx")
                               ? QStringLiteral("xlsx")
                               : QStringLiteral("csv"));
    window_->mark_input_kept();
    return true;
}

void BeamFileSave::save_as() {
    const SaveChoice choice =
        ask_save_choice(window_, QStringLiteral("計算条件を保存"), default_save_path(), filters);
    // An OpenDocument name asks for a form the program reads but does not write: the writer
    // refuses it by name, rather than fill it with CSV that Calc cannot load or save it under a
    // name not typed.
    const bool opendocument =
        QFileInfo(choice.path).suffix().compare(QStringLiteral("ods"), Qt::CaseInsensitive) == 0;
    const QString path = opendocument ? choice.path : confirmed_path(window_, choice, filters);
    if (!path.isEmpty())
        save_to(path);
}
