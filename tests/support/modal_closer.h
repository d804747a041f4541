#pragma once

#include <QString>

#include <functional>
#include <vector>

// What a test saw of a modal window that it closed.
struct ClosedModal {
    QString title;
    QString text;    // a message box's text, empty for other windows
    int buttons = 0; // a message box's standard buttons
};

// Runs `action`, closing every modal window that opens meanwhile (message boxes with their
// default button, other dialogs as by their close box), and returns them in order.
std::vector<ClosedModal> closing_modals(const std::function<void()>& action);
