#include "ui/check_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Enough for any real number a user means; settings from outside are cut to it as well.
constexpr int real_field_length = 24;

} // namespace

QLineEdit* real_field(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(real_field_length);
    return edit;
}

QLabel* add_field_row(QGridLayout* grid, const QString& name, QLineEdit* field,
                      const QString& unit) {
    const int row = grid->rowCount();
    auto* label = new QLabel(name);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    auto* unit_label = new QLabel(unit);
    grid->addWidget(unit_label, row, 2);
    return unit_label;
}
