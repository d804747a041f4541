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
