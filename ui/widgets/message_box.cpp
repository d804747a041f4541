#include "ui/widgets/message_box.h"

#include <QMessageBox>

#include "model/program_texts.h"
#include "ui/widgets/number_text.h"

namespace {

void show_box(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, from_utf8(beam::program_text::title), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void show_message(QWidget* parent, const QString& text) {
    show_box(parent, QMessageBox::NoIcon, text);
}

void show_error(QWidget* parent, const QString& text) {
    show_box(parent, QMessageBox::Critical, text);
}

void show_warning(QWidget* parent, const QString& text) {
    show_box(parent, QMessageBox::Warning, text);
}

bool ask_replace(QWidget* parent, const QString& path) {
    QMessageBox box(QMessageBox::Warning, from_utf8(beam::program_text::title),
                    QStringLiteral("%1 はすでにあります。\n置き換えますか?").arg(path),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}
