#pragma once

// How the sheet writes a result of the calculation: its value in the sheet's units with its
// SI value beside it, and a reaction as the upward force it is ("547.33 kgf ↑"), where the
// result window shows the shear diagram's R2 with its sign.

#include <QString>
#include <QStringList>

#include <string_view>

#include "model/result_items.h"

// "1095.21 kgf·m (10.74 kN·m)", "547.33 kgf ↑ (5.37 kN)", "32.50 mm".
QString result_value(const beam::ResultItem& item, std::string_view point);
// A position: "1415.5 mm".
QString position_value(double position, std::string_view point);

// The label beside a diagram: "Mmax = 1095.21 kgf·m (10.74 kN·m)", and for an extreme a
// second line "(X = 1415.5 mm)".
QStringList result_label(const beam::ResultItem& item, std::string_view point);
