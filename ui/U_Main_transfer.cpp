#include "U_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <cmath>

#include "U_Result.h"
#include "caption.h"
#include "digit_edit.h"
#include "image.h"
#include "message_box.h"
#include "number_text.h"
#include "page_control.h"
#include "radio_group.h"
#include "tag.h"

namespace {

// Runs a handler's body; a field that is no whole number ends it with an error box.
template <class Body> void guarded(QWidget* window, Body&& body) {
    try {
        body();
    } catch (const ConversionError& e) {
        show_error(window, e.message());
    }
}

QString picture_name(int type, bool fixed) {
    const int shown = type == 0 || type == 1 ? type : 2;
    return QStringLiteral("IM_ka%1%2").arg(shown).arg(fixed ? "1" : "");
}

} // namespace

// Shows the row's controls for its load type: a uniform load has no dimensions, a point
// load only a, a partial load a and b.
void TF_Main::apply_row_layout(int i) {
    const TKajuRow& r = kaju[i];
    const int type = ka[i].fkatype;
    const bool has_a = type != 0, has_b = type != 0 && type != 1;
    r.la->setVisible(has_a);
    r.ea->setVisible(has_a);
    r.lb->setVisible(has_b);
    r.eb->setVisible(has_b);
    set_caption(r.lc, type == 1 ? QStringLiteral("kgf") : QStringLiteral("kgf/m"));
    r.lc->show();
}

void TF_Main::show_row_picture(int i) {
    kaju[i].imm->setPicture(template_picture(picture_name(ka[i].fkatype, ka[i].fisfix)));
}

// A failed check of the transfer: its message, then the page of the field, a replacement
// text in it and the focus.
bool TF_Main::refuse(const QString& message, int page, DigitEdit* field, const QString& text) {
    show_message(this, message);
    PageControl1->setCurrentIndex(page);
    field->setText(text);
    field->setFocus();
    return false;
}

// Checks the span, I and E, then copies the whole window into the slots. A failed check
// shows its message, the page of the field with a replacement text and the focus in it;
// what was copied before stays. A row field that is no whole number throws.
bool TF_Main::set_window_ka() {
    if (lenient_int(E_l->text(), 1) < 2) {
        return refuse(QStringLiteral("梁長さは2以上の値を入力してください"), 0, E_l,
                      QStringLiteral("100"));
    }
    const int span = lenient_int(E_l->text(), 2);
    for (TKa& slot : ka) {
        slot.setflen(span);
        slot.fisfix = RG_Fix->itemIndex() == 1;
    }
    set_caption(L_LL, E_l->text());

    const double I = real_number(E_i->text()).value_or(0.0);
    if (!(I > 100)) {
        return refuse(QStringLiteral("断面二次モーメントが小さすぎます"), 1, E_i,
                      QStringLiteral("40000000"));
    }
    for (TKa& slot : ka)
        slot.fi = I;

    const double E = real_number(E_e->text()).value_or(0.0);
    if (!(E > 100)) {
        return refuse(QStringLiteral("ヤング率が小さすぎます"), 1, E_e, QStringLiteral("90000"));
    }
    for (TKa& slot : ka)
        slot.fe = E / 10 / 10; // kgf/cm2 to kgf/mm2

    for (int i = 0; i < 10; ++i) {
        TKa& slot = ka[i];
        const TKajuRow& r = kaju[i];
        slot.fenabled = r.ch->isChecked();
        slot.fkatype = r.cb->currentIndex();
        show_row_picture(i);
        // The setters clamp against each other: this order is part of the result.
        slot.setfleft(strict_int(r.ea->text()));
        slot.setfwidth(strict_int(r.eb->text()));
        slot.setfweight(strict_int(r.ew->text()));
        apply_row_layout(i);
    }
    return true;
}

// Shows the slots' values in the load rows, as the slots clamped them, in whole numbers.
void TF_Main::set_ka_window() {
    const auto whole = [](double v) { return int_text(static_cast<long long>(std::trunc(v))); };
    for (int i = 0; i < 10; ++i) {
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
    const int span = lenient_int(E_l->text(), 2);
    for (TKa& slot : ka)
        slot.setflen(span);
    set_caption(L_LL, E_l->text());
}

void TF_Main::RG_FixClick(QObject*) {
    Image1->setPicture(template_picture(RG_Fix->itemIndex() != 0
                                            ? QStringLiteral("Im_beam_kind1")
                                            : QStringLiteral("Im_beam_kind0")));
}

// Each switched-on point or partial load must lie on the beam, read from the row's texts
// against the span of the last transfer; an empty field fails.
bool TF_Main::loads_fit_on_beam() {
    for (int i = 0; i < 10; ++i) {
        const TKajuRow& r = kaju[i];
        if (!r.ch->isChecked())
            continue;
        const int type = r.cb->currentIndex();
        const double span = ka[i].len();
        const int a = lenient_int(r.ea->text(), 10000);
        if (type > 0 && a > span) {
            show_message(this, QStringLiteral("aの値が梁長Lより長い、又はａの値が不正です"));
            r.ea->setFocus();
            return false;
        }
        const int b = lenient_int(r.eb->text(), 10000);
        if (type > 1 && double(a) + b > span) {
            show_message(this, QStringLiteral("a+bの値が梁長Lより長い、又はbの値が不正です"));
            r.eb->setFocus();
            return false;
        }
    }
    return true;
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
