#pragma once

// The limits of the dialog "部材の検定": the allowable stresses fb and fs, the deflection's
// limits L/n and in mm, and the creep factor α. What a blank n and α stand for is told beside
// them, as the material chosen has it.

#include "ui/check_part.h"

class QLabel;
class QLineEdit;

class CheckLimitsPart : public CheckPart {
  public:
    CheckLimitsPart();

    std::vector<QWidget*> tab_order() const override;
    void read_into(beam::CheckTexts& texts) const override;
    QWidget* field_of(std::string_view what) const override;

    QLineEdit* fb = nullptr;
    QLineEdit* fs = nullptr;
    QLineEdit* span_ratio = nullptr;
    QLineEdit* limit_mm = nullptr;
    QLineEdit* creep = nullptr;
    QLabel* span_ratio_hint = nullptr;
    QLabel* creep_hint = nullptr;
};
