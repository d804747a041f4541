#include "U_Main.h"

#include "digit_edit.h"
#include "page_control.h"
#include "tag.h"

#include <QCheckBox>
#include <QComboBox>

bool TF_Main::set_window_ka() {
    return true;
}

void TF_Main::set_ka_window() {}

void TF_Main::B_Next1Click(QObject*) {
    if (set_window_ka())
        PageControl1->setCurrentIndex(1);
}

void TF_Main::B_Next2Click(QObject*) {
    if (set_window_ka()) {
        set_ka_window();
        PageControl1->setCurrentIndex(2);
    }
}

void TF_Main::B_Next3Click(QObject*) {}

void TF_Main::cb1Change(QObject*) {}

void TF_Main::ch1Click(QObject* Sender) {
    const TKajuRow& row = kaju[tag_of(Sender)];
    const bool on = qobject_cast<QCheckBox*>(Sender)->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{row.cb, row.ea, row.eb, row.ew})
        control->setEnabled(on);
}

void TF_Main::E_lChange(QObject*) {}

void TF_Main::RG_FixClick(QObject*) {}

void TF_Main::PageControl1Changing(QObject*, bool& AllowChange) {
    AllowChange = set_window_ka();
}
