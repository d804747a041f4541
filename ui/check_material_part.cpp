/*
 * Offers the material, its duration and the length lb, and passes on only what the chosen material
 * uses. The lists come from material_fields, whose reads_lb also decides when the dialog enables
 * lb.
 */
#include "ui/check_material_part.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/check_form.h"
#include "ui/material_fields.h"
#include "ui/widgets/number_text.h"

CheckMaterialPart::CheckMaterialPart() : CheckPart(QStringLiteral("材料")) {
    material = material_fields::material_list();
    duration = material_fields::duration_list();
    lb = real_field("lb");
    auto* grid = new QGridLayout(this);
    const auto add_list = [grid](const QString& name, QComboBox* list, const QString& unit) {
        // Taken once, before the label goes in: adding a widget makes the grid grow, and a second
        // call would put the list one row lower.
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
}

std::vector<QWidget*> CheckMaterialPart::tab_order() const {
    return {material, duration, lb};
}

void CheckMaterialPart::read_into(beam::CheckTexts& t) const {
    // With no material the texts stay as they came in, empty when the dialog calls. A length left
    // in the disabled lb field is likewise held back by reads_lb.
    if (!material->currentText().isEmpty()) {
        t.material = utf8(material->currentText());
        t.duration = utf8(duration->currentText());
        if (material_fields::reads_lb(t.material))
            t.lb = utf8(lb->text());
    }
}

QWidget* CheckMaterialPart::field_of(std::string_view what) const {
    const std::pair<std::string_view, QWidget*> fields[] = {
        {"material", material}, {"duration", duration}, {"lb", lb}};
    for (const auto& [name, field] : fields)
        if (name == what)
            return field;
    // Null tells the dialog to ask the next part.
    return nullptr;
}
