#pragma once

// What the parts of the dialog "部材の検定" build their forms of: a field for a number and a
// line of a form.

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;

// A field for a number, named `name`; the dialog's settings keep it by that name.
QLineEdit* real_field(const char* name);

// One line of a form: its name, the field, its unit; gives the unit's label.
QLabel* add_field_row(QGridLayout* grid, const QString& name, QLineEdit* field,
                      const QString& unit);
