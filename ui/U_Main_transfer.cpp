#include "ui/U_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <cmath>

#include "model/beam_input.h"
#include "model/field_text.h"
#include "model/number_format.h"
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

// A handler ends here: a field that was no whole number ended it, and its error box tells so.
template <class T> void end_handler(QWidget* window, const beam::Result<T>& outcome) {
    if (!outcome)
        show_error(window, from_utf8(outcome.error().why));
}

// The transfer passed: no check refused it and no field ended it.
bool passed(const beam::Result<bool>& transfer) {
    return transfer && *transfer;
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

void TF_Main::set_input_texts(const beam::BeamTexts& in) {
    E_l->setText(from_utf8(in.span)); // runs E_lChange
    RG_Fix->set_item_index(in.fixed ? 1 : 0);
    RG_FixClick(RG_Fix);
    E_i->setText(from_utf8(in.i));
    E_e->setText(from_utf8(in.e));
    for (std::size_t i = 0; i < kaju.size(); ++i) {
        const TKajuRow& r = kaju[i];
        const beam::LoadTexts& load = in.loads[i];
        r.ch->setChecked(load.enabled);
        ch1Click(r.ch);
        r.cb->setCurrentIndex(beam::code_of(load.type));
        r.ea->setText(from_utf8(load.a));
        r.eb->setText(from_utf8(load.b));
        r.ew->setText(from_utf8(load.w));
    }
    // Choosing a type brings the rows' layouts and pictures up to date through the transfer;
    // the texts are not written back, so that they stay as given.
    end_handler(this, set_window_ka());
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
bool TF_Main::refuse(const beam::Failure& failure) {
    const beam::BeamField& refused = beam::beam_field(failure.what);
    DigitEdit* const field = refused.what == beam::span_field.what             ? E_l
                             : refused.what == beam::moment_of_area_field.what ? E_i
                                                                               : E_e;
    show_message(this, from_utf8(failure.why));
    PageControl1->setCurrentIndex(refused.page);
    field->setText(from_utf8(refused.replacement));
    field->setFocus();
    field->selectAll();
    return false;
}

// Checks the span, I and E, then copies the whole window into the slots. A failed check
// shows its message, the page of the field with a replacement text and the focus in it, and
// gives false; what was copied before stays. A row field that is no whole number ends the
// transfer with its failure, for the handler to show as it ends.
beam::Result<bool> TF_Main::set_window_ka() {
    WindowTransferSteps steps(*this);
    const beam::BeamTexts in = input_texts();
    if (const auto set = beam::set_beam(ka, in, decimal_point(), steps); !set)
        return refuse(set.error());
    if (auto rows = beam::set_rows(ka, in, steps); !rows)
        return beam::unexpected(rows.error());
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
    const auto transfer = set_window_ka();
    AllowChange = passed(transfer);
    end_handler(this, transfer);
}

void TF_Main::B_Next1Click(QObject*) {
    const auto transfer = set_window_ka();
    if (passed(transfer))
        PageControl1->setCurrentIndex(1);
    end_handler(this, transfer);
}

void TF_Main::B_Next2Click(QObject*) {
    const auto transfer = set_window_ka();
    if (passed(transfer)) {
        set_ka_window();
        PageControl1->setCurrentIndex(2);
    }
    end_handler(this, transfer);
}

// set_ka_window runs after a refused check too, but not after a field that ended the transfer.
void TF_Main::cb1Change(QObject*) {
    const auto transfer = set_window_ka();
    if (transfer)
        set_ka_window();
    end_handler(this, transfer);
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
    const auto fit = beam::check_loads_fit(input_texts(), ka);
    if (fit)
        return true;
    show_message(this, from_utf8(fit.error().why));
    const beam::LoadField field = beam::load_field(fit.error().what);
    const TKajuRow& r = kaju[field.row];
    (field.letter == 'b' ? r.eb : r.ea)->setFocus();
    return false;
}

// The checks, the transfer and the three diagrams; false when a check refused, a failure
// when a field was no whole number.
beam::Result<bool> TF_Main::draw_calculation() {
    if (!loads_fit_on_beam())
        return false;
    const auto transfer = set_window_ka();
    if (!passed(transfer))
        return transfer;
    set_ka_window();
    for (int qmd = 0; qmd < 3; ++qmd)
        if (const auto drawn = draw_qmd(qmd); !drawn)
            return beam::unexpected(drawn.error());
    return true;
}

bool TF_Main::calculate() {
    const auto drawn = draw_calculation();
    end_handler(this, drawn);
    return passed(drawn);
}

void TF_Main::B_Next3Click(QObject*) {
    if (calculate())
        FResult->exec(); // its result is of no interest
}
