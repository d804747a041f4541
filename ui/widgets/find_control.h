#pragma once

#include <QStringView>

class QWidget;

// The descendant of `root` whose objectName equals `name`, ignoring the case of ASCII
// letters only; nullptr when there is none. The whole name must match: "ch1" never
// finds "ch10".
QWidget* find_control(const QWidget* root, QStringView name);
