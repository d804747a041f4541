#pragma once

#include <QString>

#include "model/failure.h"

// A failure made of Qt's texts, and its message as shown: the Qt side's edge of beam::Failure.
inline beam::Failure make_failure(const QString& what, const QString& why, qint64 line = 0) {
    return {what.toStdString(), why.toStdString(), line};
}
inline QString shown_why(const beam::Failure& failure) {
    return QString::fromStdString(failure.why);
}

// The system's reason for `error`, an errno: the common ones in Japanese whatever the locale
// (under C.UTF-8 the system would say them in English), any other in the system's words.
QString system_reason(int error);
