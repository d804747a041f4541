#pragma once

// A part of the dialog "部材の検定" whose fields go to the checks (the section, the material,
// the limits): the dialog reads each part's texts into the checks' texts, sends the focus to
// the field that a failure names, and lets Tab run through the parts in their order. Every
// field and list of a part clears the figures when it changes, and every field is kept by its
// name between runs. A new part is one more of these in the dialog's list.

#include <QGroupBox>

#include <string_view>
#include <vector>

#include "design/member_check.h"

class CheckPart : public QGroupBox {
  public:
    explicit CheckPart(const QString& title) : QGroupBox(title) {}

    // Its controls in the order Tab reaches them.
    virtual std::vector<QWidget*> tab_order() const = 0;
    // Puts what its fields hold into `texts`.
    virtual void read_into(beam::CheckTexts& texts) const = 0;
    // The control that a failure of the checks naming `what` (check_fields.h) points at,
    // when it is one of this part's; else nothing.
    virtual QWidget* field_of(std::string_view what) const = 0;
};
