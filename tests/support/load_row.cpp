#include "tests/support/load_row.h"

#include "tests/support/modal_closer.h"
#include "ui/U_Main.h"
#include "ui/widgets/digit_edit.h"

#include <QCheckBox>
#include <QComboBox>

void fill_load_row(const TKajuRow& row, beam::LoadType type, const QString& a, const QString& b,
                   const QString& w) {
    const int index = beam::code_of(type);
    row.ch->setChecked(true);
    row.cb->setCurrentIndex(index);
    closing_modals([&] { emit row.cb->activated(index); });
    row.ea->setText(a);
    row.eb->setText(b);
    row.ew->setText(w);
}
