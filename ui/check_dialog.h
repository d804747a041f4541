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

#include <QDialog>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "model/beam_calculation.h"
#include "design/material_checks.h"
#include "design/member_check.h"
#include "model/member_heading.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class CheckDialog : public QDialog {
    Q_OBJECT
  public:
    // `point` is the decimal separator of the fields and of the figures.
    CheckDialog(beam::BeamCalculation calculation, std::string point,
                const std::optional<beam::SectionTexts>& helper_section, QWidget* parent = nullptr);

    beam::CheckTexts texts() const;
    beam::MemberHeading heading() const;
    // Runs the checks on the fields: shows the figures, or says why not in a message box
    // and puts the focus on the field refused.
    bool run_checks();
    // The fields of the last checks that ran with valid input, if any did.
    const std::optional<beam::CheckTexts>& checked() const { return checked_; }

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
    QPushButton* check_button = nullptr;
    QPushButton* close_button = nullptr;
    QLabel* verdict = nullptr;
    QLabel* section_warning = nullptr;
    QLabel* allowable_derivation = nullptr;
    // What a blank n and c stand for, with the material chosen or without one.
    QLabel* span_ratio_hint = nullptr;
    QLabel* creep_hint = nullptr;

  protected:
    void done(int result) override;

  private:
    struct CheckRow {
        QLabel *name, *value, *limit, *ratio, *verdict;
    };

    QWidget* build_heading();
    QWidget* build_section();
    QWidget* build_limits();
    QWidget* build_material();
    void watch_material();
    void show_rolled_shape();
    void enable_material_fields();
    void apply_deflection_rule();
    QWidget* build_results();
    CheckRow add_check_row(QGridLayout* grid, int row, const char* key, const QString& name);
    struct SectionField {
        QString name;
        QLineEdit* field;
        QString unit;
    };
    // `list`, if any, goes on the page's first line, named `list_name`.
    QWidget* section_page(std::initializer_list<SectionField> fields, QWidget* list = nullptr,
                          const QString& list_name = {});
    void watch_edits();

    void load_settings();
    void save_settings() const;
    void show_section(const beam::SectionTexts& section);
    // The field that a failure of the checks names (check_fields.h), and back.
    QWidget* field_of(std::string_view what) const;
    std::optional<std::string_view> dimension_of(const QLineEdit* edit) const;

    void clear_figures();
    void show_figures(const beam::MemberCheck& check);
    void show_material(const beam::Member& member);
    void show_check(const CheckRow& row, const beam::Check& check, const QString& unit);

    beam::BeamCalculation calculation_;
    std::string point_;
    std::optional<beam::CheckTexts> checked_;

    QStackedWidget* section_pages_ = nullptr;
    QLabel* forces_ = nullptr;
    QLabel* section_figures_ = nullptr;
    CheckRow bending_{}, shear_{}, deflection_{};
};
