#include "ui/U_Main.h"

#include "model/sections.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/tag.h"

// Each helper only writes the text of E_i or E_e; the next transfer checks it.

namespace {

void write_or_tell(TF_Main* window, DigitEdit* field, const beam::SectionOutcome& outcome) {
    if (outcome)
        field->setText(from_utf8(*outcome));
    else
        show_message(window, from_utf8(outcome.error()));
}

} // namespace

void TF_Main::B_Calc_i1Click(QObject*) {
    write_or_tell(this, E_i,
                  beam::rectangle_section(utf8(E_b->text()), utf8(E_h->text()), decimal_point()));
}

void TF_Main::B_Calc_i2Click(QObject*) {
    write_or_tell(this, E_i, beam::circle_section(utf8(E_D->text())));
}

void TF_Main::B_Calc_i3Click(QObject*) {
    write_or_tell(this, E_i,
                  beam::i_section(utf8(E_b3->text()), utf8(E_h3->text()), utf8(E_t1->text()),
                                  utf8(E_t2->text())));
}

void TF_Main::B_Calc_e1Click(QObject* Sender) {
    E_e->setText(QString::number(tag_of(Sender)));
}
