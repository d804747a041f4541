#include "message_box.h"

#include <QMessageBox>

void show_message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("単純梁計算"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}
