/*
 * Builds the checks dialog from parts and carries their texts through the checks to the verdict.
 * Each part that takes part in the checks joins one list, and that list drives the reading of
 * texts, the Tab order, the clearing of figures on edits and the search for a refused field. A run
 * gathers the texts, parses them into a member, checks it alone or under load combinations, and
 * hands the result to the verdict view. Saved settings are loaded before any signal is connected,
 * and every close passes through done, which saves them again.
 */
#include "ui/check_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <utility>

#include "design/combination_checks.h"
#include "design/deflection_rule.h"
#include "design/material_checks.h"
#include "design/materials.h"
#include "ui/check_combination_part.h"
#include "ui/check_heading_part.h"
#include "ui/check_limits_part.h"
#include "ui/check_material_part.h"
#include "ui/check_section_part.h"
#include "ui/check_settings.h"
#include "ui/check_verdict_view.h"
#include "ui/material_fields.h"
#include "ui/program_settings.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"

namespace {

// The line edits are saved in this group under their object names, next to the shape, so no field
// may be named "shape", and a renamed field loses its saved text.
const QString settings_group = QStringLiteral("checks");
const QString shape_key = QStringLiteral("shape");

// In the order of beam::SectionShape, which is the order of the list.
const char* const shape_keys[] = {"rectangle", "circle", "i_shape", "typed"};

} // namespace

// The order of steps matters: the parts must exist before name_controls copies their pointers, and
// set_tab_order and load_settings work through those copies. The add_part calls fix the order of
// parts_, which is also the order of reading, of Tab and of the search for a refused field. The
// heading is laid out directly and stays out of parts_.
CheckDialog::CheckDialog(beam::BeamCalculation calculation, beam::BeamTexts beam,
                         std::string point,
                         const std::optional<beam::SectionTexts>& helper_section, QWidget* parent)
    : QDialog(parent), calculation_(std::move(calculation)), beam_(std::move(beam)),
      point_(std::move(point)) {
    setObjectName(QStringLiteral("CheckDialog"));
    setWindowTitle(QStringLiteral("部材の検定"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    heading_ = new CheckHeadingPart;
    layout->addWidget(heading_);
    // Two columns, so that the dialog fits a screen: the member on the left, its loading and
    // the figures on the right.
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);
    section_ = add_part(left, new CheckSectionPart(point_));
    material_ = add_part(left, new CheckMaterialPart);
    limits_ = add_part(left, new CheckLimitsPart);
    left->addStretch();
    combination_ = add_part(right, new CheckCombinationPart(beam_));
    verdict_view_ = new CheckVerdictView(calculation_, point_);
    right->addWidget(verdict_view_);
    right->addStretch();
    // Must come before set_tab_order, which would otherwise put null pointers into the chain.
    name_controls();
    add_buttons(layout);
    set_tab_order();

    load_settings();
    if (helper_section)
        section_->show_section(*helper_section);
    // Connected only after the fields are filled, so loading sets off none of the slots; the two
    // calls that follow bring the enabled states, hints and figures in line with the loaded values
    // once.
    watch_edits();
    watch_material();
    enable_material_fields();
    clear_figures();
    // The dialog opens on the checks as it always did; the heading is above, a Shift+Tab away.
    section_shape->setFocus();
}

// Gives the part back as its own type, so the dialog can reach its particular fields while parts_
// holds it as a CheckPart. The layout already belongs to the dialog, so adding the widget makes
// the dialog its owner.
template <class Part> Part* CheckDialog::add_part(QVBoxLayout* layout, Part* part) {
    layout->addWidget(part);
    parts_.push_back(part);
    return part;
}

// Copies pointers only; the widgets stay with their parts. A part that replaced a control later
// would leave the dialog's copy pointing at the old one, so the controls must all be made in the
// parts' constructors.
void CheckDialog::name_controls() {
    project = heading_->project;
    member = heading_->member;
    designer = heading_->designer;
    section_shape = section_->section_shape;
    rolled_shape = section_->rolled_shape;
    use_cases = combination_->use_cases;
    heavy_snow = combination_->heavy_snow;
    self_weight = combination_->self_weight;
    unit_weight = combination_->unit_weight;
    cases = combination_->cases;
    rect_b = section_->rect_b;
    rect_h = section_->rect_h;
    circle_d = section_->circle_d;
    i_b = section_->i_b;
    i_h = section_->i_h;
    i_t1 = section_->i_t1;
    i_t2 = section_->i_t2;
    typed_z = section_->typed_z;
    typed_a = section_->typed_a;
    typed_kappa = section_->typed_kappa;
    material = material_->material;
    duration = material_->duration;
    lb = material_->lb;
    fb = limits_->fb;
    fs = limits_->fs;
    span_ratio = limits_->span_ratio;
    limit_mm = limits_->limit_mm;
    creep = limits_->creep;
    span_ratio_hint = limits_->span_ratio_hint;
    creep_hint = limits_->creep_hint;
    verdict = verdict_view_->verdict;
    section_warning = verdict_view_->section_warning;
    allowable_derivation = verdict_view_->allowable_derivation;
    combination_table = verdict_view_->combination_table;
}

void CheckDialog::add_buttons(QVBoxLayout* layout) {
    check_button = new QPushButton(QStringLiteral("検定"));
    check_button->setObjectName(QStringLiteral("check_button"));
    // Enter in a field runs the checks; only Esc or "閉じる" closes the dialog.
    check_button->setDefault(true);
    close_button = new QPushButton(QStringLiteral("閉じる"));
    close_button->setObjectName(QStringLiteral("close_button"));
    // A push button in a dialog is auto-default unless told otherwise, and would take over Enter
    // while it has the focus.
    close_button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(check_button);
    buttons->addWidget(close_button);
    layout->addLayout(buttons);
    connect(check_button, &QPushButton::clicked, this, &CheckDialog::run_checks);
    // reject ends in done, as Esc does, so closing this way saves the settings too.
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
}

// Tab goes down the dialog as it reads, the left column first; the fields of hidden pages and
// disabled controls are passed over.
void CheckDialog::set_tab_order() {
    std::vector<QWidget*> order = {project, member, designer};
    for (const CheckPart* part : parts_)
        for (QWidget* control : part->tab_order())
            order.push_back(control);
    order.push_back(check_button);
    order.push_back(close_button);
    // setTabOrder links one pair at a time, so the pairs must be made from first to last, each
    // starting where the previous one ended.
    for (std::size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void CheckDialog::watch_edits() {
    // The heading is no part of the checks: editing it leaves their figures.
    for (const CheckPart* part : parts_) {
        // findChildren searches at every depth, so controls nested inside a part are watched
        // without being listed here. They must exist by now: one made later would not clear the
        // figures.
        for (QLineEdit* edit : part->findChildren<QLineEdit*>())
            connect(edit, &QLineEdit::textChanged, this, &CheckDialog::clear_figures);
        for (QComboBox* list : part->findChildren<QComboBox*>())
            connect(list, &QComboBox::currentIndexChanged, this, &CheckDialog::clear_figures);
        for (QCheckBox* box : part->findChildren<QCheckBox*>())
            connect(box, &QCheckBox::toggled, this, &CheckDialog::clear_figures);
    }
}

void CheckDialog::watch_material() {
    connect(material, &QComboBox::currentIndexChanged, this, &CheckDialog::enable_material_fields);
    // activated comes only from the user's own choice, while currentIndexChanged also follows
    // changes made by code. A material set by code therefore updates the enabled fields but leaves
    // n and c alone.
    connect(material, &QComboBox::activated, this, &CheckDialog::apply_deflection_rule);
    connect(use_cases, &QCheckBox::toggled, this, &CheckDialog::enable_material_fields);
}

// The user's choice of a material brings the notice's deflection rule (L/250, c 2 for timber
// and 1 for steel) into n and c, where they still hold the dialog's defaults or another
// material's rule: left at 1.0, a timber beam's creep would go unchecked. Figures the user
// typed stay.
void CheckDialog::apply_deflection_rule() {
    const auto chosen = beam::find_material(utf8(material->currentText()));
    if (!chosen)
        return;
    const QString point = from_utf8(point_);
    // Writes a whole number as the fields show it: "2" becomes "2.0" with a point and "2,0" with a
    // comma.
    const auto with_tenths = [&point](const char* whole) {
        return QString::fromLatin1(whole) + point + QStringLiteral("0");
    };
    // Compared as text after trimming: "300" or "250" gives way to the rule, while "200" or
    // "300.0" stays.
    const QString ratio = span_ratio->text().trimmed();
    if (ratio.isEmpty() || ratio == u"300" || ratio == u"250")
        span_ratio->setText(from_utf8(beam::notice_span_ratio));
    // With a point as separator, going from steel to timber turns "1.0" into "2.0"; "1.5" stays,
    // and so does a bare "2", since only the form with tenths matches.
    const QString c = creep->text().trimmed();
    if (c.isEmpty() || c == with_tenths("1") || c == with_tenths("2"))
        creep->setText(with_tenths(chosen->kind == beam::MaterialKind::timber ? "2" : "1"));
}

// The duration belongs to a material, lb to a steel one; without them they are not read.
// Under combinations each combination has its own duration.
void CheckDialog::enable_material_fields() {
    // Runs when the material changes and when the combinations are switched, because the duration
    // depends on both: it is open only with a material chosen and the switch off.
    const std::string chosen = utf8(material->currentText());
    duration->setEnabled(!chosen.empty() && !use_cases->isChecked());
    combination_->set_material(chosen);
    lb->setEnabled(material_fields::reads_lb(chosen));
    const material_fields::BlankHints hints = material_fields::blank_hints(chosen, point_);
    span_ratio_hint->setText(hints.n);
    creep_hint->setText(hints.creep);
}

beam::CheckTexts CheckDialog::texts() const {
    beam::CheckTexts t;
    for (const CheckPart* part : parts_)
        part->read_into(t);
    // A disabled list still has its current text, so the material part has read the duration even
    // under combinations; it is dropped here, once all parts have written.
    if (t.combinations)
        t.duration.clear();
    return t;
}

beam::MemberHeading CheckDialog::heading() const {
    return heading_->heading();
}

// Defaults go in first and saved values over them, so a field never saved keeps its default. A
// field saved blank comes back blank: an emptied n does not return to 300.
void CheckDialog::load_settings() {
    const QString point = from_utf8(point_);
    span_ratio->setText(QStringLiteral("300"));
    creep->setText(QStringLiteral("1") + point + QStringLiteral("0"));
    typed_kappa->setText(QStringLiteral("1") + point + QStringLiteral("5"));
    section_shape->setCurrentIndex(static_cast<int>(beam::SectionShape::typed));

    QSettings s = program_settings();
    s.beginGroup(settings_group);
    const QString shape = s.value(shape_key).toString();
    // A name that matches none of the keys leaves the list on the typed section set above.
    for (int k = 0; k < int(std::size(shape_keys)); ++k)
        if (shape == QLatin1String(shape_keys[k]))
            section_shape->setCurrentIndex(k);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (!s.contains(edit->objectName()))
            continue;
        const QString text = s.value(edit->objectName()).toString();
        // Settings come from outside: a dimension only when the checks would take it.
        const auto dimension = section_->dimension_of(edit);
        // Fields that are no dimension, and blank ones, are taken as they are; a refused dimension
        // leaves its field as it was.
        if (!dimension || text.isEmpty() || beam::takes_dimension(*dimension, utf8(text), point_))
            edit->setText(text);
    }
    for (QComboBox* list : {material, duration, rolled_shape})
        material_fields::load_choice(s, list);
    section_->show_rolled_shape();
    s.endGroup();
    const check_settings::KeptCombinations combinations = check_settings::kept_combinations();
    // The texts return even when the switch was off, so the cases chosen earlier are there when it
    // is turned on.
    combination_->show_texts(combinations.texts);
    use_cases->setChecked(combinations.used);
}

// Saves the texts as typed, valid or not, including the heading's, since the search covers the
// whole dialog. The keys must stay those that load_settings reads.
void CheckDialog::save_settings() const {
    QSettings s = program_settings();
    s.beginGroup(settings_group);
    s.setValue(shape_key, QLatin1String(shape_keys[section_shape->currentIndex()]));
    for (const QLineEdit* edit : findChildren<QLineEdit*>())
        s.setValue(edit->objectName(), edit->text());
    for (const QComboBox* list : {material, duration, rolled_shape})
        material_fields::save_choice(s, list);
    s.endGroup();
    check_settings::keep_combinations(use_cases->isChecked(), combination_->combination_texts());
}

void CheckDialog::done(int result) {
    save_settings();
    QDialog::done(result);
}

// Never gives null: a name that no part knows leads to the creep field, so run_checks can set the
// focus without a test.
QWidget* CheckDialog::field_of(std::string_view what) const {
    for (const CheckPart* part : parts_)
        if (QWidget* field = part->field_of(what))
            return field;
    return creep;
}

bool CheckDialog::run_checks() {
    const beam::CheckTexts in = texts();
    const auto member = beam::parse_member(in, point_);
    if (!member) {
        clear_figures();
        show_message(this, from_utf8(member.error().why));
        QWidget* field = field_of(member.error().what);
        field->setFocus();
        // The refused control may be a list, which has no text to select; then it only gets the
        // focus.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        return false;
    }
    verdict_view_->show_material(*member);
    if (member->loading) {
        // A failure here names no field to go to, so the message is shown and the focus is not
        // sent anywhere.
        const auto combined = beam::check_combinations(*member, beam_, point_);
        if (!combined) {
            clear_figures();
            show_message(this, from_utf8(combined.error().why));
            return false;
        }
        // governing is an index into combinations; the figures shown are those of that one
        // combination, and the table below lists them all.
        const beam::CombinationCheck& governing = combined->combinations[combined->governing];
        verdict_view_->show_figures(
            {member->section, member->limits, governing.result, calculation_.moment_of_area});
        verdict_view_->show_combinations(*combined, member->loading->self_weight);
    } else {
        verdict_view_->show_figures(beam::check_member(*member, calculation_));
    }
    // Reached only when everything above succeeded. A refused run or a later edit clears the
    // figures but leaves the texts of the last good run here.
    checked_ = in;
    return true;
}

void CheckDialog::clear_figures() {
    // The cast relies on the list having its entries in the order of beam::SectionShape.
    verdict_view_->clear_figures(static_cast<beam::SectionShape>(section_shape->currentIndex()));
}
