/*
 * Lets the user enter a cross-section and carries its text, unparsed, between the widgets and
 * beam::SectionTexts. The index of the shape list serves three ends at once: it picks the page of
 * the stacked widget, is cast to beam::SectionShape when read, and is set from that enum when
 * shown, so list, pages and enum have to keep one order. Reading and showing touch the fields of
 * the current shape and leave the others alone. Two lookups link widgets with the names the checks
 * use, one in each direction.
 */
#include "ui/check_section_part.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

#include "ui/check_form.h"
#include "ui/material_fields.h"
#include "ui/widgets/number_text.h"

CheckSectionPart::CheckSectionPart(std::string point)
    : CheckPart(QStringLiteral("断面")), point_(std::move(point)) {
    // The fields have to exist before build_pages, which puts these pointers into the grids.
    rect_b = real_field("rect_b");
    rect_h = real_field("rect_h");
    circle_d = real_field("circle_d");
    i_b = real_field("i_b");
    i_h = real_field("i_h");
    i_t1 = real_field("i_t1");
    i_t2 = real_field("i_t2");
    typed_z = real_field("typed_z");
    typed_a = real_field("typed_a");
    typed_kappa = real_field("typed_kappa");
    rolled_shape = material_fields::rolled_shape_list();

    section_shape = new QComboBox;
    section_shape->setObjectName(QStringLiteral("section_shape"));
    section_shape->addItems({QStringLiteral("矩形 (B × H)"), QStringLiteral("円形 (D)"),
                             QStringLiteral("I形 (B, H, t1, t2)"),
                             QStringLiteral("Z, A, κ を入力")});
    // Builds the stack before the connect below, since section_pages_ is null until then. List and
    // stack both start at index 0, so they agree without a signal.
    build_pages();
    connect(section_shape, &QComboBox::currentIndexChanged, section_pages_,
            &QStackedWidget::setCurrentIndex);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(section_shape);
    layout->addWidget(section_pages_);
    watch_rolled_shape();
}

QWidget* CheckSectionPart::section_page(std::initializer_list<SectionField> fields, QWidget* list,
                                        const QString& list_name) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    if (list) {
        auto* label = new QLabel(list_name);
        label->setBuddy(list);
        grid->addWidget(label, 0, 0);
        // The list spans columns 1 and 2 beside its label.
        grid->addWidget(list, 0, 1, 1, 2);
    }
    for (const auto& [name, field, unit] : fields)
        add_field_row(grid, name, field, unit);
    // Column 3 and the row after the last one take the spare room, which keeps the fields together
    // at the top left when the stack is larger than the page needs.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

// A page for each shape, in the order of the list (that of beam::SectionShape).
void CheckSectionPart::build_pages() {
    section_pages_ = new QStackedWidget;
    section_pages_->setObjectName(QStringLiteral("section_pages"));
    const QString mm = QStringLiteral("mm");
    section_pages_->addWidget(
        section_page({{QStringLiteral("B"), rect_b, mm}, {QStringLiteral("H"), rect_h, mm}}));
    section_pages_->addWidget(section_page({{QStringLiteral("D"), circle_d, mm}}));
    section_pages_->addWidget(section_page({{QStringLiteral("B"), i_b, mm},
                                            {QStringLiteral("H"), i_h, mm},
                                            {QStringLiteral("t1"), i_t1, mm},
                                            {QStringLiteral("t2"), i_t2, mm}},
                                           rolled_shape, QStringLiteral("形鋼")));
    section_pages_->addWidget(section_page(
        {{QStringLiteral("断面係数 Z"), typed_z, QStringLiteral("mm³")},
         {QStringLiteral("断面積 A"), typed_a, QStringLiteral("mm²")},
         {QStringLiteral("せん断応力度の係数 κ"), typed_kappa, QStringLiteral("(空欄: 1.5)")}}));
}

// Only the user's choice fills the dimensions; a dimension the user edits leaves the rolled
// shape for the dimensions typed.
void CheckSectionPart::watch_rolled_shape() {
    // Qt emits activated and textEdited for the user's actions but not for setCurrentIndex or
    // setText. So filling the dimensions by code does not reset the list, and resetting the list
    // to 0 does not overwrite what is being typed.
    connect(rolled_shape, &QComboBox::activated, this, &CheckSectionPart::show_rolled_shape);
    for (QLineEdit* edit : {i_b, i_h, i_t1, i_t2})
        connect(edit, &QLineEdit::textEdited, rolled_shape,
                [this] { rolled_shape->setCurrentIndex(0); });
}

// Can also be called after code has changed the list, where no activated signal comes. The four
// fields go in the order B, H, t1, t2.
void CheckSectionPart::show_rolled_shape() {
    material_fields::show_rolled_dimensions(rolled_shape->currentText(), {i_b, i_h, i_t1, i_t2},
                                            point_);
}

// Names the fields of hidden pages too; Qt passes over hidden widgets when the user tabs.
std::vector<QWidget*> CheckSectionPart::tab_order() const {
    return {section_shape, rolled_shape, rect_b, rect_h,  circle_d, i_b,
            i_h,           i_t1,         i_t2,   typed_z, typed_a,  typed_kappa};
}

// Writes the shape and that shape's texts; the strings of other shapes in t.section stay as the
// caller left them.
void CheckSectionPart::read_into(beam::CheckTexts& t) const {
    const auto text = [](const QLineEdit* edit) { return utf8(edit->text()); };
    beam::SectionTexts& s = t.section;
    s.shape = static_cast<beam::SectionShape>(section_shape->currentIndex());
    switch (s.shape) {
    case beam::SectionShape::rectangle:
        s.b = text(rect_b);
        s.h = text(rect_h);
        break;
    case beam::SectionShape::circle:
        s.d = text(circle_d);
        break;
    case beam::SectionShape::i_shape:
        s.b = text(i_b);
        s.h = text(i_h);
        s.t1 = text(i_t1);
        s.t2 = text(i_t2);
        // Goes along with the four dimensions, which are read from their own fields whether or not
        // a rolled shape is chosen.
        s.rolled = utf8(rolled_shape->currentText());
        break;
    default:
        s.z = text(typed_z);
        s.a = text(typed_a);
        s.kappa = text(typed_kappa);
    }
}

void CheckSectionPart::show_section(const beam::SectionTexts& s) {
    const auto set = [](QLineEdit* edit, const std::string& text) {
        edit->setText(from_utf8(text));
    };
    switch (s.shape) {
    case beam::SectionShape::rectangle:
        set(rect_b, s.b);
        set(rect_h, s.h);
        break;
    case beam::SectionShape::circle:
        set(circle_d, s.d);
        break;
    case beam::SectionShape::i_shape:
        set(i_b, s.b);
        set(i_h, s.h);
        set(i_t1, s.t1);
        set(i_t2, s.t2);
        // The dimensions stand as given in s, so a rolled shape chosen earlier must not remain
        // beside them.
        rolled_shape->setCurrentIndex(0);
        break;
    default:
        set(typed_z, s.z);
        set(typed_a, s.a);
        set(typed_kappa, s.kappa);
    }
    // Comes last, so that the page turns with its fields already filled. If the shape is unchanged
    // no signal is sent, and the right page is already up.
    section_shape->setCurrentIndex(static_cast<int>(s.shape));
}

// Z, A and κ are not lengths and give nullopt. rect_b and i_b both give F::b, so the name alone
// does not tell the shape.
std::optional<std::string_view> CheckSectionPart::dimension_of(const QLineEdit* edit) const {
    namespace F = beam::check_field;
    const std::pair<const QLineEdit*, std::string_view> dimensions[] = {
        {rect_b, F::b}, {rect_h, F::h}, {circle_d, F::d}, {i_b, F::b},
        {i_h, F::h},    {i_t1, F::t1},  {i_t2, F::t2}};
    for (const auto& [field, name] : dimensions)
        if (field == edit)
            return name;
    return std::nullopt;
}

QWidget* CheckSectionPart::field_of(std::string_view what) const {
    namespace F = beam::check_field;
    // F::b and F::h each have two fields, and the shape on show decides: F::b gives i_b at the
    // I-section's index and rect_b at any other.
    const bool i_shape = section_shape->currentIndex() == int(beam::SectionShape::i_shape);
    // With a rolled shape chosen, "section" leads to that list instead of the list of shapes.
    const bool rolled = i_shape && !rolled_shape->currentText().isEmpty();
    const std::pair<std::string_view, QWidget*> fields[] = {
        {"section", rolled ? static_cast<QWidget*>(rolled_shape) : section_shape},
        {F::b, i_shape ? i_b : rect_b},
        {F::h, i_shape ? i_h : rect_h},
        {F::d, circle_d},
        {F::t1, i_t1},
        {F::t2, i_t2},
        {F::z, typed_z},
        {F::a, typed_a},
        {F::kappa, typed_kappa},
    };
    for (const auto& [name, field] : fields)
        if (name == what)
            return field;
    // A name outside the table has no field here, so callers have to expect null.
    return nullptr;
}
