#include "ui/widgets/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace {
constexpr int columns = 2;
}

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 2, 8, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        grid->addWidget(button, i / columns, i % columns);
    }
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    if (!items.isEmpty())
        setFocusProxy(buttons_->button(0));
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::item_selected);
}

int RadioGroup::item_index() const {
    return buttons_->checkedId();
}

void RadioGroup::set_item_index(int index) {
    if (QAbstractButton* button = buttons_->button(index))
        button->setChecked(true);
}
