#pragma once

// The section of the dialog "部材の検定": its shape, and the fields of that shape on a page of
// their own (B × H, D, an I-section's B, H, t1, t2 or a rolled H-shape, or Z, A and κ typed).
// Each field keeps what is typed into it, dimensions with their decimals: the checks read it or
// name the field. Choosing a rolled shape fills the I-section's dimensions; editing one of them
// leaves the rolled shape for the dimensions typed.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ui/check_part.h"

class QComboBox;
class QLineEdit;
class QStackedWidget;

class CheckSectionPart : public CheckPart {
  public:
    // `point` is the decimal separator of the dimensions a rolled shape fills in.
    explicit CheckSectionPart(std::string point);

    std::vector<QWidget*> tab_order() const override;
    void read_into(beam::CheckTexts& texts) const override;
    QWidget* field_of(std::string_view what) const override;

    // Fills the fields of `section`'s shape and shows its page.
    void show_section(const beam::SectionTexts& section);
    // The dimensions of the rolled shape chosen into the I-section's fields.
    void show_rolled_shape();
    // The dimension (check_fields.h) that `edit` holds, if it holds one.
    std::optional<std::string_view> dimension_of(const QLineEdit* edit) const;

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
    QComboBox* rolled_shape = nullptr;

  private:
    struct SectionField {
        QString name;
        QLineEdit* field;
        QString unit;
    };
    // `list`, if any, goes on the page's first line, named `list_name`.
    QWidget* section_page(std::initializer_list<SectionField> fields, QWidget* list = nullptr,
                          const QString& list_name = {});
    void build_pages();
    void watch_rolled_shape();

    std::string point_;
    QStackedWidget* section_pages_ = nullptr;
};
