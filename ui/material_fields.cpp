#include "ui/material_fields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSettings>

#include "design/deflection_rule.h"
#include "design/materials.h"
#include "model/number_format.h"
#include "design/rolled_shapes.h"
#include "ui/widgets/number_text.h"

namespace material_fields {

namespace {

QComboBox* named_list(const char* name) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

void add_names(QComboBox* list, beam::MaterialKind kind) {
    for (std::string_view name : beam::material_names(kind))
        list->addItem(from_utf8(name));
}

} // namespace

QComboBox* material_list() {
    QComboBox* list = named_list("material");
    list->addItem(QString());
    list->insertSeparator(list->count());
    add_names(list, beam::MaterialKind::timber);
    list->insertSeparator(list->count());
    add_names(list, beam::MaterialKind::steel);
    // Long enough that it shows every name, short enough to stay on the screen.
    list->setMaxVisibleItems(20);
    return list;
}

QComboBox* duration_list() {
    QComboBox* list = named_list("duration");
    using enum beam::Duration;
    for (beam::Duration d : {long_term, short_term, long_snow, short_snow})
        list->addItem(from_utf8(beam::duration_name(d)));
    return list;
}

QComboBox* rolled_shape_list() {
    QComboBox* list = named_list("rolled_shape");
    list->addItem(QString());
    for (const beam::RolledShape& shape : beam::rolled_shapes())
        list->addItem(from_utf8(beam::rolled_shape_name(shape)));
    list->setMaxVisibleItems(20);
    return list;
}

void show_rolled_dimensions(const QString& name, const IFields& fields, std::string_view point) {
    if (name.isEmpty())
        return;
    const auto shape = beam::find_rolled_shape(utf8(name));
    if (!shape)
        return;
    const auto set = [point](QLineEdit* edit, double v) {
        edit->setText(from_utf8(beam::general_text(v, point)));
    };
    set(fields.b, shape->b);
    set(fields.h, shape->h);
    set(fields.t1, shape->t1);
    set(fields.t2, shape->t2);
}

bool reads_lb(std::string_view name) {
    const auto material = beam::find_material(name);
    return material && material->kind == beam::MaterialKind::steel;
}

BlankHints blank_hints(std::string_view material, std::string_view point) {
    std::optional<beam::MaterialKind> kind;
    if (const auto chosen = beam::find_material(material))
        kind = chosen->kind;
    // Read as the checks read blanks, so that the hint cannot say another figure.
    const beam::LimitTexts blank{.fb = "1", .fs = "1"};
    const auto limits = beam::check_limits(beam::deflection_limits(kind, blank), point);
    const beam::CheckLimits read = limits ? *limits : beam::CheckLimits{};
    const auto hint = [](const std::string& figure) {
        return QStringLiteral("(空欄: %1)").arg(from_utf8(figure));
    };
    return {hint(beam::general_text(read.n, point)),
            hint(beam::fixed_text(read.creep, 1, 1, point))};
}

QString derivation_text(const beam::Member& member) {
    if (!member.material)
        return {};
    const beam::Allowable& allowable = member.material->allowable;
    const auto line = [](const char* name, bool typed, const std::string& text) {
        return typed ? QStringLiteral("%1 = 入力値").arg(QLatin1String(name)) : from_utf8(text);
    };
    return line("fb", member.fb_typed, allowable.fb_text) + u'\n' +
           line("fs", member.fs_typed, allowable.fs_text);
}

void save_choice(QSettings& settings, const QComboBox* list) {
    settings.setValue(list->objectName(), list->currentText());
}

void load_choice(const QSettings& settings, QComboBox* list) {
    if (!settings.contains(list->objectName()))
        return;
    const int index = list->findText(settings.value(list->objectName()).toString());
    if (index >= 0)
        list->setCurrentIndex(index);
}

} // namespace material_fields
