#pragma once

// The material part of the dialog "部材の検定": the lists of materials, durations and rolled
// shapes, and the text of how fb and fs were had. The lists hold only what the model takes,
// so that a choice is never refused; their empty entry leaves the checks as they were.

#include <QString>

#include <string_view>

#include "design/material_checks.h"

class QComboBox;
class QLineEdit;
class QSettings;

namespace material_fields {

// "", then the timber species (無等級材) and the steel grades as the model names them.
QComboBox* material_list();
// 長期, 短期, 長期積雪, 短期積雪.
QComboBox* duration_list();
// "", then every rolled H-shape by its name ("H-300×150×6.5×9").
QComboBox* rolled_shape_list();

struct IFields {
    QLineEdit *b, *h, *t1, *t2;
};
// The dimensions of the rolled shape `name` into the I-section's fields; nothing for an
// empty or unknown name.
void show_rolled_dimensions(const QString& name, const IFields& fields, std::string_view point);

// Whether the checks read lb with the material `name`: a steel one's; a timber beam is
// braced by what it carries, and without a material lb says nothing.
bool reads_lb(std::string_view name);

// What a blank n and a blank c stand for, as the hints beside them say it: "(空欄: 250)",
// "(空欄: 2.0)" with a timber material, the checks' own defaults without one.
struct BlankHints {
    QString n, creep;
};
BlankHints blank_hints(std::string_view material, std::string_view point);

// "fb = 1.1/3 × 22.2 = 8.14", or "fb = 入力値" for a typed one; fs on a second line.
QString derivation_text(const beam::Member& member);

// A list's choice by its text; a remembered text the list does not hold is left out.
void save_choice(QSettings& settings, const QComboBox* list);
void load_choice(const QSettings& settings, QComboBox* list);

} // namespace material_fields
