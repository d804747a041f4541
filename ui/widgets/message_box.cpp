#include "ui/widgets/message_box.h"

#include <QMessageBox>

namespace {

void show_box(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QStringLiteral("単純梁計算"), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void show_message(QWidget* parent, const QString& text) {
    show_box(parent, QMessageBox::NoIcon, text);
}

void show_error(QWidget* parent, const QString& text) {
    show_box(parent, QMessageBox::Critical, text);
}
