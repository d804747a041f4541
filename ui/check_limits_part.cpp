/*
 * Lays out the limit fields and hands their texts on unparsed, so a blank or malformed figure is
 * judged by the model. A name in a failure is led back to its field through a small table.
 */
#include "ui/check_limits_part.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/check_form.h"
#include "ui/widgets/number_text.h"

CheckLimitsPart::CheckLimitsPart() : CheckPart(QStringLiteral("許容値")) {
    fb = real_field("fb");
    fs = real_field("fs");
    span_ratio = real_field("span_ratio");
    limit_mm = real_field("limit_mm");
    creep = real_field("creep");
    auto* grid = new QGridLayout(this);
    add_field_row(grid, QStringLiteral("許容曲げ応力度 fb"), fb, QStringLiteral("N/mm²"));
    add_field_row(grid, QStringLiteral("許容せん断応力度 fs"), fs, QStringLiteral("N/mm²"));
    // The hints of n and c follow the material.
    span_ratio_hint = add_field_row(grid, QStringLiteral("たわみ制限 L /"), span_ratio, {});
    // Only the unit labels of n and c are kept, since the dialog rewrites them when the material
    // changes; the other units are fixed.
    span_ratio_hint->setObjectName(QStringLiteral("span_ratio_hint"));
    add_field_row(grid, QStringLiteral("たわみ制限値"), limit_mm,
                  QStringLiteral("mm (空欄: なし)"));
    creep_hint = add_field_row(grid, QStringLiteral("変形増大係数 α"), creep, {});
    creep_hint->setObjectName(QStringLiteral("creep_hint"));
    grid->setColumnStretch(3, 1);
}

std::vector<QWidget*> CheckLimitsPart::tab_order() const {
    return {fb, fs, span_ratio, limit_mm, creep};
}

void CheckLimitsPart::read_into(beam::CheckTexts& t) const {
    const auto text = [](const QLineEdit* edit) { return utf8(edit->text()); };
    // Replaces the limits as a whole, so nothing another part had put there would survive.
    t.limits = {.fb = text(fb),
                .fs = text(fs),
                .n = text(span_ratio),
                .limit_mm = text(limit_mm),
                .creep = text(creep)};
}

QWidget* CheckLimitsPart::field_of(std::string_view what) const {
    namespace F = beam::check_field;
    // The names are the model's, not the widgets': F::n leads to span_ratio. A new field needs an
    // entry here as well as in tab_order and read_into.
    const std::pair<std::string_view, QWidget*> fields[] = {
        {F::fb, fb}, {F::fs, fs}, {F::n, span_ratio}, {F::limit_mm, limit_mm}, {F::creep, creep}};
    for (const auto& [name, field] : fields)
        if (name == what)
            return field;
    return nullptr;
}
