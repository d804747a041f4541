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
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <vector>

#include "batch/beam_file_reader.h"
#include "files/output_target.h"
#include "model/program_texts.h"
#include "tables/table_messages.h"
#include "ui/U_Main.h"
#include "ui/check_settings.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"

namespace {

const QString table_filter = QStringLiteral("表 (*.csv *.xlsx *.ods)");

// A row's entry in the list: its name, cut when long, or its line when it has none; a row the
// batch refuses says so.
QString entry_of(const ReadBeam& beam) {
    QString entry = beam.row.name.trimmed().isEmpty() ? QStringLiteral("（%1行目）").arg(beam.line)
                                                      : table_message::shortened(beam.row.name);
    if (!beam.computed)
        entry += QStringLiteral("　※計算できません");
    return entry;
}

// Whether the rows listed lie on more than one sheet, which then head their groups.
bool on_several_sheets(const std::vector<ReadBeam>& beams, const std::vector<std::size_t>& listed) {
    return std::any_of(listed.begin(), listed.end(),
                       [&](std::size_t k) { return beams[k].sheet != beams[listed[0]].sheet; });
}

// The rows `listed`, in the file's order; of several sheets, each group of a sheet under a
// heading that cannot be chosen. Each row's item holds its index in `beams`.
void fill_list(QListWidget& list, const std::vector<ReadBeam>& beams,
               const std::vector<std::size_t>& listed) {
    const bool grouped = on_several_sheets(beams, listed);
    const QString indent = grouped ? QStringLiteral("　") : QString();
    const QString* sheet = nullptr;
    for (std::size_t k : listed) {
        if (grouped && (!sheet || *sheet != beams[k].sheet)) {
            sheet = &beams[k].sheet;
            auto* heading = new QListWidgetItem(
                QStringLiteral("シート %1").arg(table_message::shortened(*sheet)), &list);
            heading->setFlags(Qt::NoItemFlags);
            heading->setForeground(list.palette().brush(QPalette::Active, QPalette::Text));
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
        }
        auto* item = new QListWidgetItem(indent + entry_of(beams[k]), &list);
        item->setData(Qt::UserRole, QVariant::fromValue(qulonglong(k)));
        if (!list.currentItem())
            list.setCurrentItem(item);
    }
}

// The row the user picks from the rows `listed`; nothing when cancelled.
std::optional<std::size_t> choose_row(QWidget* parent, const QString& caption_text,
                                      const std::vector<ReadBeam>& beams,
                                      const std::vector<std::size_t>& listed) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("BeamChooser"));
    dialog.setWindowTitle(QStringLiteral("開く梁を選ぶ"));
    dialog.setModal(true);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("beam_list"));
    // Entries are short: their widths need no measuring of every one.
    list->setUniformItemSizes(true);
    fill_list(*list, beams, listed);
    // Wide enough for the entries, which are cut short, without scrolling sideways.
    list->setMinimumWidth(std::min(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                                       list->verticalScrollBar()->sizeHint().width(),
                                   720));
    auto* caption = new QLabel(caption_text, &dialog);
    caption->setTextFormat(Qt::PlainText);
    layout->addWidget(caption);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    const QVariant index = list->currentItem()->data(Qt::UserRole);
    if (!index.isValid()) // a sheet's heading
        return std::nullopt;
    return static_cast<std::size_t>(index.toULongLong());
}

std::vector<std::size_t> every_row(const std::vector<ReadBeam>& beams) {
    std::vector<std::size_t> rows(beams.size());
    std::iota(rows.begin(), rows.end(), std::size_t(0));
    return rows;
}

// The first row named `name` on each sheet, in the file's order.
std::vector<std::size_t> rows_named(const std::vector<ReadBeam>& beams, const QString& name) {
    std::vector<std::size_t> rows;
    for (std::size_t k = 0; k < beams.size(); ++k) {
        const bool sheet_has_one = std::any_of(rows.begin(), rows.end(), [&](std::size_t found) {
            return beams[found].sheet == beams[k].sheet;
        });
        if (!sheet_has_one && beams[k].row.name.trimmed() == name.trimmed())
            rows.push_back(k);
    }
    return rows;
}

// The row that `row` names, or, without it, the file's only row; else one the user picks.
// Nothing when the name is in no row (told) or the user picks none.
std::optional<std::size_t> row_to_open(QWidget* parent, const QString& path, const QString& sheet,
                                       const std::vector<ReadBeam>& beams,
                                       const std::optional<QString>& row) {
    if (!row)
        return beams.size() == 1
                   ? std::optional<std::size_t>(0)
                   : choose_row(parent, QStringLiteral("%1 の梁").arg(shown_path(path)), beams,
                                every_row(beams));
    const std::vector<std::size_t> named = rows_named(beams, *row);
    const QString name = table_message::shortened(*row);
    if (named.empty()) {
        const QString place = sheet.isEmpty() || sheet == all_sheets
                                  ? shown_path(path)
                                  : QStringLiteral("%1 のシート %2")
                                        .arg(shown_path(path), table_message::shortened(sheet));
        show_warning(parent, QStringLiteral("%1 に梁 %2 はありません").arg(place, name));
        return std::nullopt;
    }
    if (named.size() == 1)
        return named.front();
    return choose_row(
        parent,
        QStringLiteral("%1 には梁 %2 が%3枚のシートにあります。開く梁を選んでください")
            .arg(shown_path(path), name)
            .arg(named.size()),
        beams, named);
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

bool BeamFileOpener::open(const QString& path, const std::optional<QString>& row,
                          const QString& sheet) {
    const auto beams = read_beam_file(path, sheet);
    if (!beams) {
        show_warning(&window_, shown_why(beams.error()));
        return false;
    }
    const std::optional<std::size_t> chosen = row_to_open(&window_, path, sheet, *beams, row);
    if (!chosen)
        return false;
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
