#include "ui/sheet_actions.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

#include "files/failure_text.h"
#include "files/file_names.h"
#include "model/beam_calculation.h"
#include "model/program_texts.h"
#include "sheet/calculation_sheet.h"
#include "sheet/sheet_files.h"
#include "ui/U_Main.h"
#include "ui/U_Result.h"
#include "ui/beam_checks.h"
#include "ui/check_dialog.h"
#include "ui/check_settings.h"
#include "ui/program_settings.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/save_dialog.h"

namespace {

// The clipboard's picture of the sheet: enough to read, small enough to paste at once.
constexpr int clipboard_dpi = 150;

const QString folder_key = QStringLiteral("sheet/folder");

} // namespace

SheetActions::SheetActions(TFResult* result, TF_Main* input)
    : QObject(result), result_(result), input_(input) {
    const auto add = [this](const QString& text, const QKeySequence& key, auto slot) {
        auto* action = new QAction(text, result_);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        result_->addAction(action);
    };
    add(QStringLiteral("コピー(&C)"), QKeySequence::Copy, &SheetActions::copy);
    add(QStringLiteral("名前を付けて保存(&S)..."), QKeySequence::Save, &SheetActions::save_as);
    add(QStringLiteral("印刷(&P)..."), QKeySequence::Print, &SheetActions::print);
    add(QStringLiteral("部材の検定(&K)..."), QKeySequence(Qt::CTRL | Qt::Key_K),
        &SheetActions::check_member);
    result_->setContextMenuPolicy(Qt::ActionsContextMenu);
    result_->installEventFilter(this);
}

bool SheetActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == result_ && event->type() == QEvent::Show)
        shown_at_ = QDateTime::currentDateTime();
    return QObject::eventFilter(watched, event);
}

CalculationSheet SheetActions::sheet() const {
    const QDateTime when = shown_at_.isValid() ? shown_at_ : QDateTime::currentDateTime();
    CalculationSheet s(input_->input_texts(), when, decimal_point());
    // As the checks dialog last kept it, whether or not its checks ran.
    s.set_heading(check_settings::kept_heading());
    if (const auto checks = this->checks())
        s.set_checks(*checks);
    return s;
}

std::optional<beam::CheckTexts> SheetActions::checks() const {
    auto texts = beam_check_fields(*input_);
    if (!texts || !check_settings::asks_for_checks(*texts))
        return std::nullopt;
    return texts;
}

void SheetActions::copy() {
    const CalculationSheet s = sheet();
    const QImage image = sheet_image(s, clipboard_dpi);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    auto* data = new QMimeData;
    data->setText(s.text());
    data->setImageData(image);
    data->setData(QStringLiteral("image/png"), png);
    QApplication::clipboard()->setMimeData(data);
}

QString SheetActions::default_save_path() const {
    QString folder = program_settings().value(folder_key).toString();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Named as the batch names the sheet of a row, by the one rule of proposed names.
    const QString suffix = QStringLiteral(".pdf");
    QString stem = safe_file_stem(from_utf8(check_settings::kept_heading().member), suffix);
    if (stem.isEmpty())
        stem = safe_file_stem(QStringLiteral("%1_%2mm").arg(from_utf8(beam::program_text::title),
                                                            from_utf8(input_->input_texts().span)),
                              suffix);
    return QDir(folder).filePath(stem + suffix);
}

bool SheetActions::save_to(const QString& path) {
    if (const auto written = write_sheet(sheet(), path); !written) {
        // The failure's message names the file and says why, as the batch's do.
        show_error(result_, shown_why(written.error()));
        return false;
    }
    program_settings().setValue(folder_key, QFileInfo(path).absolutePath());
    return true;
}

void SheetActions::save_as() {
    const QString path =
        ask_save_path(result_, QStringLiteral("計算書を保存"), default_save_path(),
                      {QStringLiteral("PDF (*.pdf)"), QStringLiteral("PNG (*.png)"),
                       QStringLiteral("SVG (*.svg)"), QStringLiteral("テキスト (*.txt)")});
    if (!path.isEmpty())
        save_to(path);
}

void SheetActions::print_to(QPrinter& printer) const {
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter(&printer);
    sheet().paint(painter, printer.resolution());
}

void SheetActions::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, result_);
    if (dialog.exec() == QDialog::Accepted)
        print_to(printer);
}

void SheetActions::check_member() {
    const std::string point = decimal_point();
    beam::BeamTexts beam = input_->input_texts();
    beam::BeamCalculation calculation = beam::calculate_beam(beam, point);
    if (!calculation.computed()) { // not while the window shows a result
        show_message(result_, from_utf8(calculation.message));
        return;
    }
    CheckDialog dialog(std::move(calculation), std::move(beam), point, input_->helper_section,
                       result_);
    dialog.exec();
    // The dialog has kept the helper's section with its fields, or what the user chose since;
    // the helper's section fills it no more.
    input_->helper_section.reset();
    input_->checks_belong_to_beam = true;
}
