#pragma once

// The figures and the verdict of the dialog "部材の検定": the member's forces and section, how
// fb and fs were had, a row for each check (its value, limit, ratio and verdict), a section
// whose I is not the calculation's, and the verdict of the whole. Cleared, it shows dashes
// until the checks run again. A member checked under combinations shows a row for each
// combination (its M, Q and ratios against its own duration's stresses), the governing one
// marked; the rows of the checks are then the governing combination's, the deflection G+P's.

#include <QGroupBox>

#include <string>

#include "design/combination_checks.h"
#include "design/member_check.h"
#include "design/member_input.h"
#include "model/beam_calculation.h"

class QGridLayout;
class QLabel;
class QTableWidget;

class CheckVerdictView : public QGroupBox {
  public:
    // `calculation` is the one checked, kept by the dialog; `point` is the decimal separator
    // of the figures.
    CheckVerdictView(const beam::BeamCalculation& calculation, std::string point);

    // Dashes for every figure; the shear's row named by the formula of `shape`.
    void clear_figures(beam::SectionShape shape);
    void show_figures(const beam::MemberCheck& check);
    void show_material(const beam::Member& member);
    // After show_figures of the governing combination.
    void show_combinations(const beam::CombinedChecks& checks, double self_weight);

    QLabel* verdict = nullptr;
    QLabel* section_warning = nullptr;
    QLabel* allowable_derivation = nullptr;
    QTableWidget* combination_table = nullptr;

  private:
    struct CheckRow {
        QLabel *name, *value, *limit, *ratio, *verdict;
    };
    CheckRow add_check_row(QGridLayout* grid, int row, const char* key, const QString& name);
    QTableWidget* build_combination_table();
    void show_combination_row(int row, const beam::CombinationCheck& c, bool governs);
    // The rows of the three checks under their heads.
    QGridLayout* build_rows();
    // A figure of the checks as every row writes it.
    QString figure(double v) const;
    QString stress_over_limit(const char* value, const char* limit, const beam::Check& check) const;
    void show_check(const CheckRow& row, const beam::Check& check, const QString& unit);

    const beam::BeamCalculation& calculation_;
    std::string point_;
    QLabel* forces_ = nullptr;
    QLabel* section_figures_ = nullptr;
    CheckRow bending_{}, shear_{}, deflection_{};
};
