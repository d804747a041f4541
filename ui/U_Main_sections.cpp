#include "ui/U_Main.h"

#include "design/section_helpers.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/tag.h"

// Each helper only writes the text of E_i or E_e; the next transfer checks it. A helper that
// wrote E_i also leaves its section for the checks of the member, its dimensions as typed,
// tenths and all.

namespace {

bool write_or_tell(TF_Main* window, DigitEdit* field, const beam::SectionOutcome& outcome) {
    if (outcome)
        field->setText(from_utf8(*outcome));
    else
        show_message(window, from_utf8(outcome.error().why));
    return outcome.has_value();
}

void compute_i(TF_Main* window, beam::SectionTexts section) {
    if (write_or_tell(window, window->E_i, beam::helper_i_text(section, decimal_point())))
        window->helper_section = std::move(section);
}

} // namespace

void TF_Main::B_Calc_i1Click(QObject*) {
    compute_i(
        this,
        {.shape = beam::SectionShape::rectangle, .b = utf8(E_b->text()), .h = utf8(E_h->text())});
}

void TF_Main::B_Calc_i2Click(QObject*) {
    compute_i(this, {.shape = beam::SectionShape::circle, .d = utf8(E_D->text())});
}

void TF_Main::B_Calc_i3Click(QObject*) {
    compute_i(this, {.shape = beam::SectionShape::i_shape,
                     .b = utf8(E_b3->text()),
                     .h = utf8(E_h3->text()),
                     .t1 = utf8(E_t1->text()),
                     .t2 = utf8(E_t2->text())});
}

void TF_Main::B_Calc_e1Click(QObject* Sender) {
    E_e->setText(QString::number(tag_of(Sender)));
}
