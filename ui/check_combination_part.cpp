#include "ui/check_combination_part.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

#include "design/load_combinations.h"
#include "design/materials.h"
#include "model/load_type.h"
#include "ui/check_form.h"
#include "ui/widgets/number_text.h"

namespace {

constexpr beam::LoadCase load_cases_in_order[] = {beam::LoadCase::dead, beam::LoadCase::live,
                                                  beam::LoadCase::snow};
const char* const case_names[] = {"固定荷重", "積載荷重", "積雪荷重"};

// "G 固定荷重" and the rest; each item's data is the letter the checks read.
QComboBox* case_list(std::size_t row) {
    auto* list = new QComboBox;
    list->setObjectName(QStringLiteral("case%1").arg(row + 1));
    for (std::size_t k = 0; k < std::size(load_cases_in_order); ++k) {
        const QString letter = from_utf8(beam::load_case_letter(load_cases_in_order[k]));
        list->addItem(letter + u' ' + QString::fromUtf8(case_names[k]), letter);
    }
    return list;
}

// A case kept as any of its spellings; one the checks do not take shows as G, the blank's case.
int case_index(const std::string& text) {
    const auto c = beam::parse_load_case(text, "case");
    for (int k = 0; c && k < int(std::size(load_cases_in_order)); ++k)
        if (load_cases_in_order[k] == *c)
            return k;
    return 0;
}

QTableWidgetItem* fixed_item(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

CheckCombinationPart::CheckCombinationPart(const beam::BeamTexts& beam)
    : CheckPart(QStringLiteral("荷重の組合せ（令82）")) {
    use_cases = new QCheckBox(QStringLiteral("荷重の種類ごとに組み合わせて検定する"));
    use_cases->setObjectName(QStringLiteral("use_cases"));
    build_table(beam);
    heavy_snow = new QCheckBox(QStringLiteral("多雪区域"));
    heavy_snow->setObjectName(QStringLiteral("heavy_snow"));
    self_weight = new QCheckBox(QStringLiteral("自重を加える（固定荷重）"));
    self_weight->setObjectName(QStringLiteral("self_weight"));
    unit_weight = real_field("unit_weight");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(use_cases);
    layout->addWidget(load_cases);
    auto* grid = new QGridLayout;
    grid->addWidget(heavy_snow, 0, 0, 1, 3);
    grid->addWidget(self_weight, 1, 0, 1, 3);
    self_weight_hint = add_field_row(grid, QStringLiteral("木材の単位体積重量"), unit_weight,
                                     QStringLiteral("kN/m³"));
    self_weight_hint->setObjectName(QStringLiteral("self_weight_hint"));
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    for (QCheckBox* box : {use_cases, self_weight})
        connect(box, &QCheckBox::toggled, this, &CheckCombinationPart::enable_fields);
    enable_fields();
}

// The loads that are on, as the load page holds them: row, type, a, b, w and the case.
void CheckCombinationPart::build_table(const beam::BeamTexts& beam) {
    load_cases = new QTableWidget(0, 6);
    load_cases->setObjectName(QStringLiteral("load_cases"));
    load_cases->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("種類"),
                                           QStringLiteral("a (mm)"), QStringLiteral("b (mm)"),
                                           QStringLiteral("w"), QStringLiteral("荷重の種類")});
    load_cases->verticalHeader()->hide();
    load_cases->setSelectionMode(QAbstractItemView::NoSelection);
    load_cases->setFocusPolicy(Qt::NoFocus);
    // Tab leaves the table for the next field rather than walking its cells.
    load_cases->setTabKeyNavigation(false);
    for (std::size_t row = 0; row < beam.loads.size(); ++row) {
        const beam::LoadTexts& load = beam.loads[row];
        if (!load.enabled)
            continue;
        const int line = load_cases->rowCount();
        load_cases->insertRow(line);
        const QString cells[] = {
            QString::number(row + 1), from_utf8(beam::load_type_name(load.type)),
            beam::uses_left(load.type) ? from_utf8(load.a) : QString(),
            beam::uses_width(load.type) ? from_utf8(load.b) : QString(),
            from_utf8(load.w) + u' ' + from_utf8(beam::weight_unit(load.type))};
        for (int column = 0; column < 5; ++column)
            load_cases->setItem(line, column, fixed_item(cells[column]));
        cases[row] = case_list(row);
        load_cases->setCellWidget(line, 5, cases[row]);
    }
    load_cases->resizeColumnsToContents();
    load_cases->horizontalHeader()->setStretchLastSection(true);
    // Every row in sight, up to the ten there can be.
    const int rows_height = load_cases->verticalHeader()->length();
    load_cases->setFixedHeight(load_cases->horizontalHeader()->height() + rows_height +
                               2 * load_cases->frameWidth());
}

std::vector<QWidget*> CheckCombinationPart::tab_order() const {
    std::vector<QWidget*> order = {use_cases};
    for (QComboBox* list : cases)
        if (list)
            order.push_back(list);
    order.insert(order.end(), {heavy_snow, self_weight, unit_weight});
    return order;
}

beam::CombinationTexts CheckCombinationPart::combination_texts() const {
    beam::CombinationTexts t = kept_;
    for (std::size_t row = 0; row < cases.size(); ++row)
        if (cases[row])
            t.cases[row] = utf8(cases[row]->currentData().toString());
    t.snow_region = heavy_snow->isChecked() ? "多雪" : "";
    // Timber's weight is its unit weight's; "yes" is steel's, and asks timber for one.
    const std::string unit = utf8(unit_weight->text());
    if (!self_weight->isChecked())
        t.self_weight.clear();
    else
        t.self_weight = timber_ && !from_utf8(unit).trimmed().isEmpty() ? unit : "yes";
    return t;
}

void CheckCombinationPart::read_into(beam::CheckTexts& texts) const {
    if (use_cases->isChecked())
        texts.combinations = combination_texts();
}

void CheckCombinationPart::show_texts(const beam::CombinationTexts& texts) {
    kept_ = texts;
    for (std::size_t row = 0; row < cases.size(); ++row)
        if (cases[row])
            cases[row]->setCurrentIndex(case_index(texts.cases[row]));
    const auto region = beam::parse_snow_region(texts.snow_region);
    heavy_snow->setChecked(region && *region == beam::SnowRegion::heavy);
    const QString weight = from_utf8(texts.self_weight).trimmed();
    self_weight->setChecked(!weight.isEmpty());
    if (!weight.isEmpty() && weight != u"yes")
        unit_weight->setText(weight);
}

void CheckCombinationPart::set_material(std::string_view material) {
    const auto found = beam::find_material(material);
    timber_ = found && found->kind == beam::MaterialKind::timber;
    self_weight_hint->setText(found && !timber_ ? QStringLiteral("kN/m³ (鋼材: 7.85 t/m³ × A)")
                                                : QStringLiteral("kN/m³"));
    enable_fields();
}

void CheckCombinationPart::enable_fields() {
    const bool on = use_cases->isChecked();
    load_cases->setEnabled(on);
    heavy_snow->setEnabled(on);
    self_weight->setEnabled(on);
    unit_weight->setEnabled(on && self_weight->isChecked() && timber_);
}

QWidget* CheckCombinationPart::field_of(std::string_view what) const {
    for (std::size_t row = 0; row < cases.size(); ++row)
        if (cases[row] && what == "case" + std::to_string(row + 1))
            return cases[row];
    if (what == "snow_region")
        return heavy_snow;
    if (what == "self_weight")
        return timber_ ? static_cast<QWidget*>(unit_weight) : self_weight;
    return nullptr;
}
