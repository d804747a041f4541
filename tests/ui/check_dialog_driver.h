#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

#include "ui/check_dialog.h"

// Runs `open`; once it has opened the modal dialog of the checks, runs `use` on it and closes
// it. False when no such dialog opened.
inline bool using_check_dialog(const std::function<void()>& open,
                               const std::function<void(CheckDialog&)>& use) {
    bool seen = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto* dialog = qobject_cast<CheckDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer.stop();
        seen = true;
        use(*dialog);
        dialog->close();
    });
    timer.start();
    open();
    return seen;
}
