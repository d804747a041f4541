#include "ui/check_dialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

#include "design/deflection_rule.h"
#include "design/materials.h"
#include "ui/material_fields.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_text.h"

namespace {

// Enough for any real number a user means; settings from outside are cut to it as well.
constexpr int real_field_length = 24;
// Enough for a project's name; the sheet cuts what its box cannot show.
constexpr int heading_field_length = 100;

const QString settings_group = QStringLiteral("checks");
const QString shape_key = QStringLiteral("shape");

// In the order of beam::SectionShape, which is the order of the list.
const char* const shape_keys[] = {"rectangle", "circle", "i_shape", "typed"};

// Dark enough to read on paper in black and white; the text says OK or NG anyway.
const QString ok_style = QStringLiteral("color: #006400; font-weight: bold;");
const QString ng_style = QStringLiteral("color: #b00000; font-weight: bold;");
// A caution, not a verdict: dark orange on a pale ground, readable in black and white.
const QString warning_style =
    QStringLiteral("color: #8a4b00; background: #fff4e0; border: 1px solid #e0b070; "
                   "padding: 4px;");

const QString no_figure = QStringLiteral("－");

QSettings settings() {
    return QSettings(QStringLiteral("simple-beam"), QStringLiteral("simple-beam"));
}

QLineEdit* real_field(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(real_field_length);
    return edit;
}

QLineEdit* heading_field(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(heading_field_length);
    return edit;
}

QLabel* named_label(const char* name, const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// One line of a form: its name, the field, its unit; gives the unit's label.
QLabel* add_field_row(QGridLayout* grid, const QString& name, QLineEdit* field,
                      const QString& unit) {
    const int row = grid->rowCount();
    auto* label = new QLabel(name);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    auto* unit_label = new QLabel(unit);
    grid->addWidget(unit_label, row, 2);
    return unit_label;
}

QString shear_row_name(beam::SectionShape shape) {
    return QStringLiteral("せん断　") + from_utf8(beam::shear_formula(shape));
}

} // namespace

CheckDialog::CheckDialog(beam::BeamCalculation calculation, std::string point,
                         const std::optional<beam::SectionTexts>& helper_section, QWidget* parent)
    : QDialog(parent), calculation_(std::move(calculation)), point_(std::move(point)) {
    setObjectName(QStringLiteral("CheckDialog"));
    setWindowTitle(QStringLiteral("部材の検定"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(build_heading());
    layout->addWidget(build_section());
    layout->addWidget(build_material());
    layout->addWidget(build_limits());
    layout->addWidget(build_results());

    check_button = new QPushButton(QStringLiteral("検定"));
    check_button->setObjectName(QStringLiteral("check_button"));
    // Enter in a field runs the checks; only Esc or "閉じる" closes the dialog.
    check_button->setDefault(true);
    close_button = new QPushButton(QStringLiteral("閉じる"));
    close_button->setObjectName(QStringLiteral("close_button"));
    close_button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(check_button);
    buttons->addWidget(close_button);
    layout->addLayout(buttons);
    connect(check_button, &QPushButton::clicked, this, &CheckDialog::run_checks);
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    // Tab goes down the dialog as it reads; the fields of hidden pages and disabled
    // controls are passed over.
    QWidget* const tab_order[] = {
        project,     member,   designer,    section_shape, rolled_shape, rect_b,
        rect_h,      circle_d, i_b,         i_h,           i_t1,         i_t2,
        typed_z,     typed_a,  typed_kappa, material,      duration,     lb,
        fb,          fs,       span_ratio,  limit_mm,      creep,        check_button,
        close_button};
    for (std::size_t k = 1; k < std::size(tab_order); ++k)
        setTabOrder(tab_order[k - 1], tab_order[k]);

    load_settings();
    if (helper_section)
        show_section(*helper_section);
    watch_edits();
    watch_material();
    enable_material_fields();
    clear_figures();
    // The dialog opens on the checks as it always did; the heading is above, a Shift+Tab away.
    section_shape->setFocus();
}

QWidget* CheckDialog::build_heading() {
    project = heading_field("project");
    member = heading_field("member");
    designer = heading_field("designer");
    auto* box = new QGroupBox(QStringLiteral("計算書の表題"));
    auto* grid = new QGridLayout(box);
    // As the sheet has them: the project across, the member and the designer under it.
    const struct {
        QString name;
        QLineEdit* field;
        int row, column, span;
    } cells[] = {{QStringLiteral("工事名"), project, 0, 0, 3},
                 {QStringLiteral("部材"), member, 1, 0, 1},
                 {QStringLiteral("設計者"), designer, 1, 2, 1}};
    for (const auto& cell : cells) {
        auto* label = new QLabel(cell.name);
        label->setBuddy(cell.field);
        grid->addWidget(label, cell.row, cell.column);
        grid->addWidget(cell.field, cell.row, cell.column + 1, 1, cell.span);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* CheckDialog::section_page(std::initializer_list<SectionField> fields, QWidget* list,
                                   const QString& list_name) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    if (list) {
        auto* label = new QLabel(list_name);
        label->setBuddy(list);
        grid->addWidget(label, 0, 0);
        grid->addWidget(list, 0, 1, 1, 2);
    }
    for (const auto& [name, field, unit] : fields)
        add_field_row(grid, name, field, unit);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* CheckDialog::build_section() {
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
    connect(section_shape, &QComboBox::currentIndexChanged, section_pages_,
            &QStackedWidget::setCurrentIndex);

    auto* box = new QGroupBox(QStringLiteral("断面"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(section_shape);
    layout->addWidget(section_pages_);
    return box;
}

QWidget* CheckDialog::build_limits() {
    fb = real_field("fb");
    fs = real_field("fs");
    span_ratio = real_field("span_ratio");
    limit_mm = real_field("limit_mm");
    creep = real_field("creep");
    auto* box = new QGroupBox(QStringLiteral("許容値"));
    auto* grid = new QGridLayout(box);
    add_field_row(grid, QStringLiteral("許容曲げ応力度 fb"), fb, QStringLiteral("N/mm²"));
    add_field_row(grid, QStringLiteral("許容せん断応力度 fs"), fs, QStringLiteral("N/mm²"));
    // The hints of n and c follow the material (show_blank_hints).
    span_ratio_hint = add_field_row(grid, QStringLiteral("たわみ制限 L /"), span_ratio, {});
    span_ratio_hint->setObjectName(QStringLiteral("span_ratio_hint"));
    add_field_row(grid, QStringLiteral("たわみ制限値"), limit_mm,
                  QStringLiteral("mm (空欄: なし)"));
    creep_hint = add_field_row(grid, QStringLiteral("変形増大係数 α"), creep, {});
    creep_hint->setObjectName(QStringLiteral("creep_hint"));
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* CheckDialog::build_material() {
    material = material_fields::material_list();
    duration = material_fields::duration_list();
    lb = real_field("lb");
    auto* box = new QGroupBox(QStringLiteral("材料"));
    auto* grid = new QGridLayout(box);
    const auto add_list = [grid](const QString& name, QComboBox* list, const QString& unit) {
        const int row = grid->rowCount();
        auto* label = new QLabel(name);
        label->setBuddy(list);
        grid->addWidget(label, row, 0);
        grid->addWidget(list, row, 1);
        grid->addWidget(new QLabel(unit), row, 2);
    };
    add_list(QStringLiteral("材料"), material, QStringLiteral("(空欄: fb, fs を入力)"));
    add_list(QStringLiteral("荷重継続期間"), duration, QString());
    add_field_row(grid, QStringLiteral("横座屈の長さ lb"), lb,
                  QStringLiteral("mm (鋼材のH形、空欄: 横座屈なし)"));
    grid->setColumnStretch(3, 1);
    return box;
}

CheckDialog::CheckRow CheckDialog::add_check_row(QGridLayout* grid, int row, const char* key,
                                                 const QString& name) {
    const auto cell = [&](const char* part, int column) {
        QLabel* label = named_label((std::string(key) + '_' + part).c_str());
        label->setAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                        : Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, column);
        return label;
    };
    CheckRow r{cell("name", 0), cell("value", 1), cell("limit", 2), cell("ratio", 3),
               cell("verdict", 4)};
    r.name->setText(name);
    r.verdict->setAlignment(Qt::AlignCenter);
    // Room for the figures from the start, so that the dialog does not jump when they come.
    const QFontMetrics metrics = r.value->fontMetrics();
    for (QLabel* figure : {r.value, r.limit})
        figure->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00000.00 N/mm²")));
    r.ratio->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("000.00")));
    return r;
}

QWidget* CheckDialog::build_results() {
    auto* box = new QGroupBox(QStringLiteral("検定結果"));
    auto* layout = new QVBoxLayout(box);
    forces_ = named_label("forces");
    section_figures_ = named_label("section_figures");
    layout->addWidget(forces_);
    layout->addWidget(section_figures_);
    allowable_derivation = named_label("allowable_derivation");
    layout->addWidget(allowable_derivation);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    const QString heads[] = {QString(), QStringLiteral("値"), QStringLiteral("許容値"),
                             QStringLiteral("比"), QStringLiteral("判定")};
    for (int column = 0; column < 5; ++column) {
        auto* head = new QLabel(heads[column]);
        head->setAlignment(column == 0 ? Qt::AlignLeft : Qt::AlignCenter);
        grid->addWidget(head, 0, column);
    }
    bending_ = add_check_row(grid, 1, "bending",
                             QStringLiteral("曲げ　") + from_utf8(beam::bending_formula));
    shear_ = add_check_row(grid, 2, "shear", shear_row_name(beam::SectionShape::typed));
    deflection_ = add_check_row(grid, 3, "deflection", QStringLiteral("たわみ　α·δ"));
    layout->addLayout(grid);

    section_warning = named_label("section_warning");
    section_warning->setWordWrap(true);
    layout->addWidget(section_warning);

    verdict = named_label("verdict");
    QFont big = verdict->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    verdict->setFont(big);
    verdict->setAlignment(Qt::AlignCenter);
    layout->addWidget(verdict);
    return box;
}

void CheckDialog::watch_edits() {
    // The heading is no part of the checks: editing it leaves their figures.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (edit != project && edit != member && edit != designer)
            connect(edit, &QLineEdit::textChanged, this, &CheckDialog::clear_figures);
    connect(section_shape, &QComboBox::currentIndexChanged, this, &CheckDialog::clear_figures);
    for (QComboBox* list : {material, duration, rolled_shape})
        connect(list, &QComboBox::currentIndexChanged, this, &CheckDialog::clear_figures);
}

void CheckDialog::watch_material() {
    connect(material, &QComboBox::currentIndexChanged, this, &CheckDialog::enable_material_fields);
    connect(material, &QComboBox::activated, this, &CheckDialog::apply_deflection_rule);
    // Only the user's choice fills the dimensions; a dimension the user edits leaves the
    // rolled shape for the dimensions typed.
    connect(rolled_shape, &QComboBox::activated, this, &CheckDialog::show_rolled_shape);
    for (QLineEdit* edit : {i_b, i_h, i_t1, i_t2})
        connect(edit, &QLineEdit::textEdited, rolled_shape,
                [this] { rolled_shape->setCurrentIndex(0); });
}

void CheckDialog::show_rolled_shape() {
    material_fields::show_rolled_dimensions(rolled_shape->currentText(), {i_b, i_h, i_t1, i_t2},
                                            point_);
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
    const auto with_tenths = [&point](const char* whole) {
        return QString::fromLatin1(whole) + point + QStringLiteral("0");
    };
    const QString ratio = span_ratio->text().trimmed();
    if (ratio.isEmpty() || ratio == u"300" || ratio == u"250")
        span_ratio->setText(from_utf8(beam::notice_span_ratio));
    const QString c = creep->text().trimmed();
    if (c.isEmpty() || c == with_tenths("1") || c == with_tenths("2"))
        creep->setText(with_tenths(chosen->kind == beam::MaterialKind::timber ? "2" : "1"));
}

// The duration belongs to a material, lb to a steel one; without them they are not read.
void CheckDialog::enable_material_fields() {
    const std::string chosen = utf8(material->currentText());
    duration->setEnabled(!chosen.empty());
    lb->setEnabled(material_fields::reads_lb(chosen));
    const material_fields::BlankHints hints = material_fields::blank_hints(chosen, point_);
    span_ratio_hint->setText(hints.n);
    creep_hint->setText(hints.creep);
}

beam::CheckTexts CheckDialog::texts() const {
    const auto text = [](const QLineEdit* edit) { return utf8(edit->text()); };
    beam::CheckTexts t;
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
        s.rolled = utf8(rolled_shape->currentText());
        break;
    default:
        s.z = text(typed_z);
        s.a = text(typed_a);
        s.kappa = text(typed_kappa);
    }
    t.limits = {.fb = text(fb),
                .fs = text(fs),
                .n = text(span_ratio),
                .limit_mm = text(limit_mm),
                .creep = text(creep)};
    if (!material->currentText().isEmpty()) {
        t.material = utf8(material->currentText());
        t.duration = utf8(duration->currentText());
        if (material_fields::reads_lb(t.material))
            t.lb = text(lb);
    }
    return t;
}

beam::MemberHeading CheckDialog::heading() const {
    return {utf8(project->text()), utf8(member->text()), utf8(designer->text())};
}

void CheckDialog::show_section(const beam::SectionTexts& s) {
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
        rolled_shape->setCurrentIndex(0);
        break;
    default:
        set(typed_z, s.z);
        set(typed_a, s.a);
        set(typed_kappa, s.kappa);
    }
    section_shape->setCurrentIndex(static_cast<int>(s.shape));
}

void CheckDialog::load_settings() {
    const QString point = from_utf8(point_);
    span_ratio->setText(QStringLiteral("300"));
    creep->setText(QStringLiteral("1") + point + QStringLiteral("0"));
    typed_kappa->setText(QStringLiteral("1") + point + QStringLiteral("5"));
    section_shape->setCurrentIndex(static_cast<int>(beam::SectionShape::typed));

    QSettings s = settings();
    s.beginGroup(settings_group);
    const QString shape = s.value(shape_key).toString();
    for (int k = 0; k < int(std::size(shape_keys)); ++k)
        if (shape == QLatin1String(shape_keys[k]))
            section_shape->setCurrentIndex(k);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (!s.contains(edit->objectName()))
            continue;
        const QString text = s.value(edit->objectName()).toString();
        // Settings come from outside: a dimension only when the checks would take it.
        const auto dimension = dimension_of(edit);
        if (!dimension || text.isEmpty() || beam::takes_dimension(*dimension, utf8(text), point_))
            edit->setText(text);
    }
    for (QComboBox* list : {material, duration, rolled_shape})
        material_fields::load_choice(s, list);
    show_rolled_shape();
}

void CheckDialog::save_settings() const {
    QSettings s = settings();
    s.beginGroup(settings_group);
    s.setValue(shape_key, QLatin1String(shape_keys[section_shape->currentIndex()]));
    for (const QLineEdit* edit : findChildren<QLineEdit*>())
        s.setValue(edit->objectName(), edit->text());
    for (const QComboBox* list : {material, duration, rolled_shape})
        material_fields::save_choice(s, list);
}

void CheckDialog::done(int result) {
    save_settings();
    QDialog::done(result);
}

std::optional<std::string_view> CheckDialog::dimension_of(const QLineEdit* edit) const {
    namespace F = beam::check_field;
    const std::pair<const QLineEdit*, std::string_view> dimensions[] = {
        {rect_b, F::b}, {rect_h, F::h}, {circle_d, F::d}, {i_b, F::b},
        {i_h, F::h},    {i_t1, F::t1},  {i_t2, F::t2}};
    for (const auto& [field, name] : dimensions)
        if (field == edit)
            return name;
    return std::nullopt;
}

QWidget* CheckDialog::field_of(std::string_view what) const {
    namespace F = beam::check_field;
    const bool i_shape = section_shape->currentIndex() == int(beam::SectionShape::i_shape);
    const bool rolled = i_shape && !rolled_shape->currentText().isEmpty();
    const std::pair<std::string_view, QWidget*> fields[] = {
        {"section", rolled ? static_cast<QWidget*>(rolled_shape) : section_shape},
        {"material", material},
        {"duration", duration},
        {"lb", lb},
        {F::b, i_shape ? i_b : rect_b},
        {F::h, i_shape ? i_h : rect_h},
        {F::d, circle_d},
        {F::t1, i_t1},
        {F::t2, i_t2},
        {F::z, typed_z},
        {F::a, typed_a},
        {F::kappa, typed_kappa},
        {F::fb, fb},
        {F::fs, fs},
        {F::n, span_ratio},
        {F::limit_mm, limit_mm},
    };
    for (const auto& [name, field] : fields)
        if (name == what)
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
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        return false;
    }
    show_figures(beam::check_member(*member, calculation_));
    show_material(*member);
    checked_ = in;
    return true;
}

void CheckDialog::clear_figures() {
    shear_.name->setText(
        shear_row_name(static_cast<beam::SectionShape>(section_shape->currentIndex())));
    forces_->setText(QStringLiteral("「検定」で計算します"));
    section_figures_->setText(QString());
    for (const CheckRow* row : {&bending_, &shear_, &deflection_}) {
        for (QLabel* label : {row->value, row->limit, row->ratio, row->verdict})
            label->setText(no_figure);
        row->verdict->setStyleSheet(QString());
    }
    verdict->setText(QStringLiteral("判定 %1").arg(no_figure));
    verdict->setStyleSheet(QString());
    section_warning->clear();
    section_warning->setStyleSheet(QString());
    section_warning->hide();
    allowable_derivation->clear();
    allowable_derivation->hide();
}

void CheckDialog::show_material(const beam::Member& member) {
    const QString told = material_fields::derivation_text(member);
    allowable_derivation->setText(told);
    allowable_derivation->setVisible(!told.isEmpty());
}

void CheckDialog::show_figures(const beam::MemberCheck& check) {
    const auto figure = [this](double v) { return from_utf8(beam::check_value_text(v, point_)); };
    const beam::CheckResult& r = check.result;
    forces_->setText(QStringLiteral("M = %1 kN·m　Q = %2 kN　δ = %3 mm")
                         .arg(figure(r.moment_knm), figure(r.shear_kn),
                              figure(beam::member_forces(calculation_).deflection)));
    section_figures_->setText(QStringLiteral("Z = %1 mm³　A = %2 mm²")
                                  .arg(figure(check.section.z), figure(check.section.a)));
    show_check(bending_, r.bending, QStringLiteral("N/mm²"));
    show_check(shear_, r.shear, QStringLiteral("N/mm²"));
    show_check(deflection_, r.deflection, QStringLiteral("mm"));
    verdict->setText(QStringLiteral("判定 %1").arg(from_utf8(beam::verdict_text(r.ok()))));
    verdict->setStyleSheet(r.ok() ? ok_style : ng_style);
    const QString told = from_utf8(beam::i_mismatch(check, point_, "\n"));
    section_warning->setText(told);
    section_warning->setStyleSheet(told.isEmpty() ? QString() : warning_style);
    section_warning->setVisible(!told.isEmpty());
}

void CheckDialog::show_check(const CheckRow& row, const beam::Check& check, const QString& unit) {
    const auto figure = [&](double v) {
        return from_utf8(beam::check_value_text(v, point_)) + u' ' + unit;
    };
    row.value->setText(figure(check.value));
    row.limit->setText(figure(check.limit));
    row.ratio->setText(from_utf8(beam::check_ratio_text(check.ratio, point_)));
    row.verdict->setText(from_utf8(beam::verdict_text(check.ok())));
    row.verdict->setStyleSheet(check.ok() ? ok_style : ng_style);
}
