#include "ui/U_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <cmath>

#include "model/beam_input.h"
#include "model/field_text.h"
#include "model/number_format.h"
#include "model/number_parse.h"
#include "ui/U_Result.h"
#include "ui/caption.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/image.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/page_control.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/tag.h"

namespace {

// Runs a handler's body; a field that is no whole number ends it with an error box.
template <class Body> void guarded(QWidget* window, Body&& body) {
    try {
        body();
    } catch (const beam::ConversionError& e) {
        show_error(window, from_utf8(e.message()));
    }
}

QString picture_name(beam::LoadType type, bool fixed) {
    const int shown = type == beam::LoadType::uniform ? 0 : type == beam::LoadType::point ? 1 : 2;
    return QStringLiteral("IM_ka%1%2").arg(shown).arg(fixed ? "1" : "");
}

} // namespace

// What the window shows while the core transfers it into the slots.
class WindowTransferSteps : public beam::TransferSteps {
  public:
    explicit WindowTransferSteps(TF_Main& window) : window_(window) {}
    void span_set() override { set_caption(window_.L_LL, window_.E_l->text()); }
    void row_typed(std::size_t i) override { window_.show_row_picture(i); }
    void row_set(std::size_t i) override { window_.apply_row_layout(i); }

  private:
    TF_Main& window_;
};

beam::BeamTexts TF_Main::input_texts() const {
    beam::BeamTexts in;
    in.span = utf8(E_l->text());
    in.fixed = RG_Fix->item_index() == 1;
    in.i = utf8(E_i->text());
    in.e = utf8(E_e->text());
    for (std::size_t i = 0; i < kaju.size(); ++i) {
        const TKajuRow& r = kaju[i];
        in.loads[i] = {r.ch->isChecked(), beam::load_type_of(r.cb->currentIndex()),
                       utf8(r.ea->text()), utf8(r.eb->text()), utf8(r.ew->text())};
    }
    return in;
}

// Shows the row's controls for its load type: a uniform load has no dimensions, a point
// load only a, a partial load a and b.
void TF_Main::apply_row_layout(std::size_t i) {
    const TKajuRow& r = kaju[i];
    const beam::LoadType type = beam::load_type_of(ka[i].fkatype);
    r.la->setVisible(beam::uses_left(type));
    r.ea->setVisible(beam::uses_left(type));
    r.lb->setVisible(beam::uses_width(type));
    r.eb->setVisible(beam::uses_width(type));
    set_caption(r.lc, from_utf8(beam::weight_unit(type)));
    r.lc->show();
}

void TF_Main::show_row_picture(std::size_t i) {
    const TKa& slot = ka[i];
    kaju[i].imm->set_picture(
        template_picture(picture_name(beam::load_type_of(slot.fkatype), slot.fisfix)));
}

// A failed check of the transfer: its message, then the page of the field, a replacement
// text in it, selected so that typing replaces it, and the focus.
bool TF_Main::refuse(const beam::Refusal& refusal) {
    DigitEdit* const field = refusal.field == beam::Field::span             ? E_l
                             : refusal.field == beam::Field::moment_of_area ? E_i
                                                                            : E_e;
    show_message(this, from_utf8(refusal.message));
    PageControl1->setCurrentIndex(refusal.page);
    field->setText(from_utf8(refusal.replacement));
    field->setFocus();
    field->selectAll();
    return false;
}

// Checks the span, I and E, then copies the whole window into the slots. A failed check
// shows its message, the page of the field with a replacement text and the focus in it;
// what was copied before stays. A row field that is no whole number throws.
bool TF_Main::set_window_ka() {
    WindowTransferSteps steps(*this);
    if (const auto refusal = beam::set_slots(ka, input_texts(), decimal_point(), steps))
        return refuse(*refusal);
    return true;
}

// Shows the slots' values in the load rows, as the slots clamped them, in whole numbers.
void TF_Main::set_ka_window() {
    const auto whole = [](double v) {
        return from_utf8(beam::int_text(static_cast<long long>(std::trunc(v))));
    };
    for (std::size_t i = 0; i < ka.size(); ++i) {
        const TKa& slot = ka[i];
        const TKajuRow& r = kaju[i];
        r.ch->setChecked(slot.fenabled); // a change runs ch1Click
        r.cb->setCurrentIndex(slot.fkatype);
        show_row_picture(i);
        r.ea->setText(whole(slot.left()));
        r.eb->setText(whole(slot.width()));
        r.ew->setText(whole(slot.weight()));
        apply_row_layout(i);
    }
}

void TF_Main::PageControl1Changing(QObject*, bool& AllowChange) {
    AllowChange = false;
    guarded(this, [&] { AllowChange = set_window_ka(); });
}

void TF_Main::B_Next1Click(QObject*) {
    guarded(this, [&] {
        if (set_window_ka())
            PageControl1->setCurrentIndex(1);
    });
}

void TF_Main::B_Next2Click(QObject*) {
    guarded(this, [&] {
        if (set_window_ka()) {
            set_ka_window();
            PageControl1->setCurrentIndex(2);
        }
    });
}

void TF_Main::cb1Change(QObject*) {
    guarded(this, [&] {
        set_window_ka();
        set_ka_window();
    });
}

void TF_Main::ch1Click(QObject* Sender) {
    const TKajuRow& row = kaju[tag_of(Sender)];
    const bool on = qobject_cast<QCheckBox*>(Sender)->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{row.cb, row.ea, row.eb, row.ew})
        control->setEnabled(on);
}

void TF_Main::E_lChange(QObject*) {
    beam::set_span(ka, utf8(E_l->text()));
    set_caption(L_LL, E_l->text());
}

void TF_Main::RG_FixClick(QObject*) {
    Image1->set_picture(template_picture(RG_Fix->item_index() != 0
                                             ? QStringLiteral("Im_beam_kind1")
                                             : QStringLiteral("Im_beam_kind0")));
}

// Each switched-on point or partial load must lie on the beam; the message, then the focus
// in the field that failed.
bool TF_Main::loads_fit_on_beam() {
    const auto refusal = beam::check_loads_fit(input_texts(), ka);
    if (!refusal)
        return true;
    show_message(this, from_utf8(refusal->message));
    const TKajuRow& r = kaju[refusal->row];
    (refusal->at_end ? r.eb : r.ea)->setFocus();
    return false;
}

bool TF_Main::calculate() {
    if (!loads_fit_on_beam() || !set_window_ka())
        return false;
    set_ka_window();
    draw_qmd(0);
    draw_qmd(1);
    draw_qmd(2);
    return true;
}

void TF_Main::B_Next3Click(QObject*) {
    guarded(this, [&] {
        if (calculate())
            FResult->exec(); // its result is of no interest
    });
}
