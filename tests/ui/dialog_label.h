#pragma once

#include <QLabel>
#include <QString>

#include "ui/check_dialog.h"

// The text of the dialog's label `name`, or a text saying it has none, for a test to compare.
inline QString label_text(const CheckDialog& dialog, const char* name) {
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QLatin1String(name));
}
