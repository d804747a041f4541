#include "tests/support/modal_closer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

std::vector<ClosedModal> closing_modals(const std::function<void()>& action) {
    std::vector<ClosedModal> closed;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&closed] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        ClosedModal seen;
        seen.title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.buttons = box->standardButtons();
            box->done(QMessageBox::Ok);
        } else {
            modal->close();
        }
        closed.push_back(seen);
    });
    timer.start();
    action();
    return closed;
}
