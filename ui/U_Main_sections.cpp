#include "ui/U_Main.h"

#include "model/sections.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/tag.h"

// Each helper only writes the text of E_i or E_e; the next transfer checks it. A helper that
// wrote E_i also leaves its section for the checks of the member.

namespace {

bool write_or_tell(TF_Main* window, DigitEdit* field, const beam::SectionOutcome& outcome) {
    if (outcome)
        field->setText(from_utf8(*outcome));
    else
        show_message(window, from_utf8(outcome.error().why));
    return outcome.has_value();
}

} // namespace

void TF_Main::B_Calc_i1Click(QObject*) {
    const std::string b = utf8(E_b->text()), h = utf8(E_h->text());
    if (write_or_tell(this, E_i, beam::rectangle_section(b, h, decimal_point())))
        helper_section = beam::SectionTexts{.shape = beam::SectionShape::rectangle, .b = b, .h = h};
}

void TF_Main::B_Calc_i2Click(QObject*) {
    const std::string d = utf8(E_D->text());
    if (write_or_tell(this, E_i, beam::circle_section(d)))
        helper_section = beam::SectionTexts{.shape = beam::SectionShape::circle, .d = d};
}

void TF_Main::B_Calc_i3Click(QObject*) {
    beam::SectionTexts section{.shape = beam::SectionShape::i_shape,
                               .b = utf8(E_b3->text()),
                               .h = utf8(E_h3->text()),
                               .t1 = utf8(E_t1->text()),
                               .t2 = utf8(E_t2->text())};
    if (write_or_tell(this, E_i, beam::i_section(section.b, section.h, section.t1, section.t2)))
        helper_section = std::move(section);
}

void TF_Main::B_Calc_e1Click(QObject* Sender) {
    E_e->setText(QString::number(tag_of(Sender)));
}
