#include "ui/input_transfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <cmath>

#include "model/field_text.h"
#include "model/number_format.h"
#include "ui/caption.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/find_control.h"
#include "ui/widgets/image.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/page_control.h"
#include "ui/widgets/radio_group.h"

namespace input_transfer {

namespace {

QString picture_name(beam::LoadType type, bool fixed) {
    const int shown = type == beam::LoadType::uniform ? 0 : type == beam::LoadType::point ? 1 : 2;
    return QStringLiteral("IM_ka%1%2").arg(shown).arg(fixed ? "1" : "");
}

// Shows the row's controls for its load type: a uniform load has no dimensions, a point
// load only a, a partial load a and b.
void apply_row_layout(const TKajuRow& r, const TKa& slot) {
    const beam::LoadType type = beam::load_type_of(slot.fkatype);
    r.la->setVisible(beam::uses_left(type));
    r.ea->setVisible(beam::uses_left(type));
    r.lb->setVisible(beam::uses_width(type));
    r.eb->setVisible(beam::uses_width(type));
    set_caption(r.lc, from_utf8(beam::weight_unit(type)));
    r.lc->show();
}

void show_row_picture(const InputControls& c, const TKajuRow& r, const TKa& slot) {
    r.imm->set_picture(
        template_picture(c.window, picture_name(beam::load_type_of(slot.fkatype), slot.fisfix)));
}

// What the window shows while the core transfers it into the slots.
class WindowTransferSteps : public beam::TransferSteps {
  public:
    WindowTransferSteps(const InputControls& controls, const TKaSlots& ka)
        : controls_(controls), ka_(ka) {}
    void span_set() override { set_caption(controls_.span_caption, controls_.span->text()); }
    void row_typed(std::size_t i) override {
        show_row_picture(controls_, (*controls_.rows)[i], ka_[i]);
    }
    void row_set(std::size_t i) override { apply_row_layout((*controls_.rows)[i], ka_[i]); }

  private:
    const InputControls& controls_;
    const TKaSlots& ka_;
};

// A failed check of the transfer: its message, then the page of the field, a replacement
// text in it, selected so that typing replaces it, and the focus.
bool refuse(const InputControls& c, const beam::Failure& failure) {
    const beam::BeamField& refused = beam::beam_field(failure.what);
    DigitEdit* const field = refused.what == beam::span_field.what             ? c.span
                             : refused.what == beam::moment_of_area_field.what ? c.moment_of_area
                                                                               : c.young;
    show_message(c.window, from_utf8(failure.why));
    c.pages->setCurrentIndex(refused.page);
    field->setText(from_utf8(refused.replacement));
    field->setFocus();
    field->selectAll();
    return false;
}

} // namespace

const QImage& template_picture(const QWidget* window, const QString& name) {
    const auto* image = qobject_cast<const Image*>(find_control(window, name));
    Q_ASSERT(image);
    return image->bitmap();
}

beam::BeamTexts input_texts(const InputControls& c) {
    beam::BeamTexts in;
    in.span = utf8(c.span->text());
    in.fixed = c.support->item_index() == 1;
    in.i = utf8(c.moment_of_area->text());
    in.e = utf8(c.young->text());
    for (std::size_t i = 0; i < c.rows->size(); ++i) {
        const TKajuRow& r = (*c.rows)[i];
        in.loads[i] = {r.ch->isChecked(), beam::load_type_of(r.cb->currentIndex()),
                       utf8(r.ea->text()), utf8(r.eb->text()), utf8(r.ew->text())};
    }
    return in;
}

beam::Result<bool> set_window_ka(const InputControls& c, TKaSlots& ka) {
    WindowTransferSteps steps(c, ka);
    const beam::BeamTexts in = input_texts(c);
    if (const auto set = beam::set_beam(ka, in, decimal_point(), steps); !set)
        return refuse(c, set.error());
    if (auto rows = beam::set_rows(ka, in, steps); !rows)
        return beam::unexpected(rows.error());
    return true;
}

void set_ka_window(const InputControls& c, const TKaSlots& ka) {
    const auto whole = [](double v) {
        return from_utf8(beam::int_text(static_cast<long long>(std::trunc(v))));
    };
    for (std::size_t i = 0; i < ka.size(); ++i) {
        const TKa& slot = ka[i];
        const TKajuRow& r = (*c.rows)[i];
        r.ch->setChecked(slot.fenabled); // a change runs ch1Click
        r.cb->setCurrentIndex(slot.fkatype);
        show_row_picture(c, r, slot);
        r.ea->setText(whole(slot.left()));
        r.eb->setText(whole(slot.width()));
        r.ew->setText(whole(slot.weight()));
        apply_row_layout(r, slot);
    }
}

} // namespace input_transfer
