#include "U_Main.h"

#include "digit_edit.h"
#include "message_box.h"
#include "number_text.h"
#include "tag.h"

#include <cmath>
#include <cstdint>
#include <numbers>

// Each helper only writes the text of E_i or E_e; the next transfer checks it.

void TF_Main::B_Calc_i1Click(QObject*) {
    const int b = lenient_int(E_b->text(), 0);
    const int h = lenient_int(E_h->text(), 0);
    if (b == 0) {
        show_message(this, QStringLiteral("Bの値が0又は不正です"));
        return;
    }
    if (h == 0) {
        show_message(this, QStringLiteral("Hの値が0又は不正です"));
        return;
    }
    const double h3 = static_cast<double>(h) * h * h;
    E_i->setText(general_text(h3 * b / 12));
}

void TF_Main::B_Calc_i2Click(QObject*) {
    const int d = lenient_int(E_D->text(), 0);
    if (d == 0) {
        show_message(this, QStringLiteral("dの値が0又は不正です"));
        return;
    }
    const double d4 = static_cast<double>(d) * d * d * d;
    E_i->setText(int_text(static_cast<std::int64_t>(std::trunc(std::numbers::pi * d4 / 64))));
}

void TF_Main::B_Calc_i3Click(QObject*) {
    const std::int64_t b = lenient_int(E_b3->text(), 0);
    const std::int64_t h = lenient_int(E_h3->text(), 0);
    const std::int64_t t1 = lenient_int(E_t1->text(), 0);
    const std::int64_t t2 = lenient_int(E_t2->text(), 0);
    const std::int64_t void_width = b - t1;
    const std::int64_t void_height = h - 2 * t2;
    // Integer division truncates toward zero, as the result must.
    E_i->setText(
        int_text((b * h * h * h - void_width * void_height * void_height * void_height) / 12));
}

void TF_Main::B_Calc_e1Click(QObject* Sender) {
    E_e->setText(int_text(tag_of(Sender)));
}
