#pragma once

#include <QSettings>

// Where the windows keep what they remember from one run to the next.
inline QSettings program_settings() {
    return QSettings(QStringLiteral("simple-beam"), QStringLiteral("simple-beam"));
}
