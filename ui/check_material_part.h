#pragma once

// The material of the dialog "部材の検定", with its duration of load and lb (material_checks.h):
// a blank fb or fs then comes from the material. Without a material neither the duration nor
// lb is read, and lb only with a steel one.

#include "ui/check_part.h"

class QComboBox;
class QLineEdit;

class CheckMaterialPart : public CheckPart {
  public:
    CheckMaterialPart();

    std::vector<QWidget*> tab_order() const override;
    void read_into(beam::CheckTexts& texts) const override;
    QWidget* field_of(std::string_view what) const override;

    QComboBox* material = nullptr;
    QComboBox* duration = nullptr;
    QLineEdit* lb = nullptr;
};
