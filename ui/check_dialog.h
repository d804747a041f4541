#pragma once

// The dialog "部材の検定": the section and the limits of the member go in, the three checks
// of the result window's calculation and the verdict come out. The fields start from what
// was used last (QSettings), the section from `helper_section` when given (a section
// helper used since the dialog last closed); they are saved again when the dialog closes.
// "検定" (also Enter) runs the checks through the model; any edit clears the figures, so that
// they always belong to the fields.
// Every field keeps what is typed into it, dimensions with their decimals too: the model
// reads it or names the field, so that no keystroke turns silently into another number.
// A section whose I is not the calculation's is told beside the figures.
// Beyond that, a material with its duration of load and lb, and a rolled H-shape for the
// I-section, go to the checks of material_checks.h; a blank fb or fs then comes from the
// material, told with its derivation. With neither, the checks are those above.
// At the top, the heading of the calculation sheet (工事名, 部材, 設計者): kept with the
// fields, read by the sheets after the dialog closes, and no part of the checks.
// The dialog is built of parts, top to bottom: the heading (check_heading_part.h), the parts
// whose fields go to the checks (check_part.h: the section, the material, the limits) and the
// figures with the verdict (check_verdict_view.h). The dialog reads the parts, keeps their
// fields, runs the checks and ties the material to the limits.

#include <QDialog>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/beam_calculation.h"
#include "design/member_check.h"
#include "design/member_input.h"
#include "model/member_heading.h"

class CheckCombinationPart;
class CheckHeadingPart;
class CheckLimitsPart;
class CheckMaterialPart;
class CheckPart;
class CheckSectionPart;
class CheckVerdictView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

class CheckDialog : public QDialog {
    Q_OBJECT
  public:
    // `point` is the decimal separator of the fields and of the figures.
    // `beam` is the input `calculation` was made from; its loads go into the combinations.
    CheckDialog(beam::BeamCalculation calculation, beam::BeamTexts beam, std::string point,
                const std::optional<beam::SectionTexts>& helper_section, QWidget* parent = nullptr);

    beam::CheckTexts texts() const;
    beam::MemberHeading heading() const;
    // Runs the checks on the fields: shows the figures, or says why not in a message box
    // and puts the focus on the field refused.
    bool run_checks();
    // The fields of the last checks that ran with valid input, if any did.
    const std::optional<beam::CheckTexts>& checked() const { return checked_; }

    // The controls of the parts, by their names.
    QLineEdit* project = nullptr;
    QLineEdit* member = nullptr;
    QLineEdit* designer = nullptr;
    QComboBox* section_shape = nullptr;
    QLineEdit* rect_b = nullptr;
    QLineEdit* rect_h = nullptr;
    QLineEdit* circle_d = nullptr;
    QLineEdit* i_b = nullptr;
    QLineEdit* i_h = nullptr;
    QLineEdit* i_t1 = nullptr;
    QLineEdit* i_t2 = nullptr;
    QLineEdit* typed_z = nullptr;
    QLineEdit* typed_a = nullptr;
    QLineEdit* typed_kappa = nullptr;
    QLineEdit* fb = nullptr;
    QLineEdit* fs = nullptr;
    QLineEdit* span_ratio = nullptr;
    QLineEdit* limit_mm = nullptr;
    QLineEdit* creep = nullptr;
    QComboBox* material = nullptr;
    QComboBox* duration = nullptr;
    QLineEdit* lb = nullptr;
    QComboBox* rolled_shape = nullptr;
    QCheckBox* use_cases = nullptr;
    QCheckBox* heavy_snow = nullptr;
    QCheckBox* self_weight = nullptr;
    QLineEdit* unit_weight = nullptr;
    // The case of each load row that is on; none for the others.
    std::array<QComboBox*, 10> cases{};
    QPushButton* check_button = nullptr;
    QPushButton* close_button = nullptr;
    QLabel* verdict = nullptr;
    QLabel* section_warning = nullptr;
    QLabel* allowable_derivation = nullptr;
    QTableWidget* combination_table = nullptr;
    // What a blank n and c stand for, with the material chosen or without one.
    QLabel* span_ratio_hint = nullptr;
    QLabel* creep_hint = nullptr;

  protected:
    void done(int result) override;

  private:
    template <class Part> Part* add_part(QVBoxLayout* layout, Part* part);
    void name_controls();
    void add_buttons(QVBoxLayout* layout);
    void set_tab_order();
    void watch_edits();
    void watch_material();
    void enable_material_fields();
    void apply_deflection_rule();

    void load_settings();
    void save_settings() const;
    // The field that a failure of the checks names (check_fields.h).
    QWidget* field_of(std::string_view what) const;
    void clear_figures();

    beam::BeamCalculation calculation_;
    beam::BeamTexts beam_;
    std::string point_;
    std::optional<beam::CheckTexts> checked_;

    CheckHeadingPart* heading_ = nullptr;
    CheckSectionPart* section_ = nullptr;
    CheckMaterialPart* material_ = nullptr;
    CheckCombinationPart* combination_ = nullptr;
    CheckLimitsPart* limits_ = nullptr;
    // The parts whose fields go to the checks, top to bottom.
    std::vector<CheckPart*> parts_;
    CheckVerdictView* verdict_view_ = nullptr;
};
