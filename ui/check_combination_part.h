#pragma once

// The load cases of the dialog "部材の検定" (load_combinations.h): switched on, the member is
// checked under the combinations of its cases instead of at one duration. A table lists the
// loads that are on, as typed on the load page, each with its case (G, P or S); beside it the
// 多雪区域 switch and the member's own weight, steel's from its area, timber's from a unit
// weight typed here. Loads that are off keep the cases they had, for when they are on again.

#include <array>

#include "model/beam_input.h"
#include "ui/check_part.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class CheckCombinationPart : public CheckPart {
  public:
    explicit CheckCombinationPart(const beam::BeamTexts& beam);

    std::vector<QWidget*> tab_order() const override;
    // The combinations only while the switch is on.
    void read_into(beam::CheckTexts& texts) const override;
    QWidget* field_of(std::string_view what) const override;

    // What the fields hold, whether the switch is on or not.
    beam::CombinationTexts combination_texts() const;
    void show_texts(const beam::CombinationTexts& texts);
    // The unit weight is timber's alone; `material` is the material's name, or empty.
    void set_material(std::string_view material);
    // Enables what the switch governs.
    void enable_fields();

    QCheckBox* use_cases = nullptr;
    QTableWidget* load_cases = nullptr;
    // By load row; none for a load that is off.
    std::array<QComboBox*, 10> cases{};
    QCheckBox* heavy_snow = nullptr;
    QCheckBox* self_weight = nullptr;
    QLineEdit* unit_weight = nullptr;
    QLabel* self_weight_hint = nullptr;

  private:
    void build_table(const beam::BeamTexts& beam);
    bool timber_ = false;
    // The cases of the loads that are off, as they were kept.
    beam::CombinationTexts kept_;
};
