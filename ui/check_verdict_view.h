#pragma once

// The figures and the verdict of the dialog "部材の検定": the member's forces and section, how
// fb and fs were had, a row for each check (its value, limit, ratio and verdict), a section
// whose I is not the calculation's, and the verdict of the whole. Cleared, it shows dashes
// until the checks run again.

#include <QGroupBox>

#include <string>

#include "design/member_check.h"
#include "design/member_input.h"
#include "model/beam_calculation.h"

class QGridLayout;
class QLabel;

class CheckVerdictView : public QGroupBox {
  public:
    // `calculation` is the one checked, kept by the dialog; `point` is the decimal separator
    // of the figures.
    CheckVerdictView(const beam::BeamCalculation& calculation, std::string point);

    // Dashes for every figure; the shear's row named by the formula of `shape`.
    void clear_figures(beam::SectionShape shape);
    void show_figures(const beam::MemberCheck& check);
    void show_material(const beam::Member& member);

    QLabel* verdict = nullptr;
    QLabel* section_warning = nullptr;
    QLabel* allowable_derivation = nullptr;

  private:
    struct CheckRow {
        QLabel *name, *value, *limit, *ratio, *verdict;
    };
    CheckRow add_check_row(QGridLayout* grid, int row, const char* key, const QString& name);
    // The rows of the three checks under their heads.
    QGridLayout* build_rows();
    void show_check(const CheckRow& row, const beam::Check& check, const QString& unit);

    const beam::BeamCalculation& calculation_;
    std::string point_;
    QLabel* forces_ = nullptr;
    QLabel* section_figures_ = nullptr;
    CheckRow bending_{}, shear_{}, deflection_{};
};
