#include "ui/beam_file_open.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include <vector>

#include "batch/beam_file_reader.h"
#include "files/output_target.h"
#include "model/program_texts.h"
#include "ui/U_Main.h"
#include "ui/check_settings.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"

namespace {

const QString table_filter = QStringLiteral("表 (*.csv *.xlsx *.ods)");

// A row's entry in the list: its name, or its line when it has none; a row the batch refuses
// says so.
QString entry_of(const ReadBeam& beam) {
    QString entry = beam.row.name.trimmed().isEmpty() ? QStringLiteral("（%1行目）").arg(beam.line)
                                                      : shown_path(beam.row.name);
    if (!beam.computed)
        entry += QStringLiteral("　※計算できません");
    return entry;
}

// The row the user picks from the file's rows; nothing when cancelled.
std::optional<std::size_t> choose_row(QWidget* parent, const QString& path,
                                      const std::vector<ReadBeam>& beams) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("BeamChooser"));
    dialog.setWindowTitle(QStringLiteral("開く梁を選ぶ"));
    dialog.setModal(true);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("beam_list"));
    for (const ReadBeam& beam : beams)
        list->addItem(entry_of(beam));
    list->setCurrentRow(0);
    auto* caption = new QLabel(QStringLiteral("%1 の梁").arg(shown_path(path)), &dialog);
    caption->setTextFormat(Qt::PlainText);
    layout->addWidget(caption);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return static_cast<std::size_t>(list->currentRow());
}

// The first row named `name`; nothing when none is.
std::optional<std::size_t> row_named(const std::vector<ReadBeam>& beams, const QString& name) {
    for (std::size_t k = 0; k < beams.size(); ++k)
        if (beams[k].row.name.trimmed() == name.trimmed())
            return k;
    return std::nullopt;
}

bool may_discard(QWidget* parent) {
    return QMessageBox::question(parent, from_utf8(beam::program_text::title),
                                 QStringLiteral("入力内容が変更されています。破棄して開きますか?"),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

bool opens_as_table(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"csv" || suffix == u"xlsx" || suffix == u"ods";
}

BeamFileOpener::BeamFileOpener(TF_Main& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("BeamFileOpener"));
    action_ = new QAction(QStringLiteral("計算条件を開く(&O)..."), &window);
    action_->setObjectName(QStringLiteral("open_beam_file"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    action_->setShortcutContext(Qt::WindowShortcut);
    connect(action_, &QAction::triggered, this, &BeamFileOpener::choose_file);
    window.addAction(action_);
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    mark_checks_kept();
    // Saving keeps the dialog's fields with the input, as opening does.
    connect(&window, &TF_Main::input_kept, this, &BeamFileOpener::mark_checks_kept);
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // A field would take a dropped file's name as text.
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

BeamFileOpener* BeamFileOpener::of(TF_Main& window) {
    return window.findChild<BeamFileOpener*>(QString(), Qt::FindDirectChildrenOnly);
}

void BeamFileOpener::mark_checks_kept() {
    kept_checks_ = check_settings::kept();
    kept_heading_ = check_settings::kept_heading();
}

// Every row replaces the heading and the checks' fields, with blanks where it has none.
bool BeamFileOpener::checks_changed() const {
    return check_settings::kept_heading() != kept_heading_ ||
           check_settings::kept() != kept_checks_;
}

void BeamFileOpener::choose_file() {
    const QString path = QFileDialog::getOpenFileName(&window_, QStringLiteral("計算条件を開く"),
                                                      folder_, table_filter);
    if (path.isEmpty())
        return;
    folder_ = QFileInfo(path).absolutePath();
    open(path);
}

bool BeamFileOpener::open(const QString& path, const std::optional<QString>& row) {
    const auto beams = read_beam_file(path);
    if (!beams) {
        show_warning(&window_, shown_why(beams.error()));
        return false;
    }
    std::optional<std::size_t> chosen;
    if (row) {
        chosen = row_named(*beams, *row);
        if (!chosen) {
            show_warning(
                &window_,
                QStringLiteral("%1 に梁 %2 はありません").arg(shown_path(path), shown_path(*row)));
            return false;
        }
    } else {
        chosen =
            beams->size() == 1 ? std::optional<std::size_t>(0) : choose_row(&window_, path, *beams);
        if (!chosen)
            return false;
    }
    const ReadBeam& beam = (*beams)[*chosen];
    if (!beam.computed || !beam.row.checks_refused.isEmpty()) {
        show_warning(&window_, beam_file_message(path, beam));
        return false;
    }
    const bool changed = window_.input_changed() || checks_changed();
    if (changed && !may_discard(&window_))
        return false;
    window_.set_input_texts(*beam.row.input);
    // The window's last section helper, and the checks' fields, belong to the beam replaced.
    window_.helper_section.reset();
    if (beam.row.checks)
        check_settings::keep(*beam.row.checks);
    else
        check_settings::forget();
    window_.checks_belong_to_beam = true;
    check_settings::keep_heading({beam.row.project.toStdString(), beam.row.name.toStdString(),
                                  beam.row.designer.toStdString()});
    window_.mark_input_kept();
    if (!beam.message.isEmpty()) // a warning of the checks
        show_warning(&window_, beam_file_message(path, beam));
    return true;
}

namespace {

// The one local table file that a drag brings; empty for anything else.
QString dropped_table(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile() || !opens_as_table(url.toLocalFile()))
        return {};
    return url.toLocalFile();
}

} // namespace

bool BeamFileOpener::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ && !window_.isAncestorOf(qobject_cast<QWidget*>(watched)))
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (dropped_table(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = dropped_table(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        // Opened once the drag has ended: its boxes must not hold the drag's source.
        QMetaObject::invokeMethod(
            this, [this, path] { open(path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}
