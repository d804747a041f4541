/*
 * Keeps the dialog's texts in QSettings, under one group, and reads them back. Small tables pair
 * each key with a pointer into the struct they are given, so the same table serves to read, write
 * and remove. A known shape name under its key is the sign that checks were kept at all. The load
 * cases have functions of their own, which kept and keep call as well; the heading is read and
 * written apart from both.
 */
#include "ui/check_settings.h"

#include <QSettings>
#include <QString>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ui/material_fields.h"
#include "ui/program_settings.h"
#include "ui/widgets/number_text.h"

namespace check_settings {
namespace {

// The dialog's group and keys: each field is kept under its control's name.
const QString group = QStringLiteral("checks");
// Holds one of the words below and not a number; kept() takes a missing or unknown word as nothing
// kept.
const QString shape_key = QStringLiteral("shape");
// In the order of beam::SectionShape.
const std::array<const char*, 4> shape_names = {"rectangle", "circle", "i_shape", "typed"};

// The fields of one shape's page, by key; the limits and the material follow below.
std::vector<std::pair<const char*, std::string*>> fields_of(beam::CheckTexts& t) {
    // The shape must be set before the call, as it selects the keys. The pointers reach into t, so
    // the pairs are good only as long as t lives.
    beam::SectionTexts& s = t.section;
    std::vector<std::pair<const char*, std::string*>> fields;
    switch (s.shape) {
    case beam::SectionShape::rectangle:
        fields = {{"rect_b", &s.b}, {"rect_h", &s.h}};
        break;
    case beam::SectionShape::circle:
        fields = {{"circle_d", &s.d}};
        break;
    case beam::SectionShape::i_shape:
        fields = {{"i_b", &s.b},
                  {"i_h", &s.h},
                  {"i_t1", &s.t1},
                  {"i_t2", &s.t2},
                  {"rolled_shape", &s.rolled}};
        break;
    default:
        fields = {{"typed_z", &s.z}, {"typed_a", &s.a}, {"typed_kappa", &s.kappa}};
    }
    // These eight keys are shared by the four shapes: a rectangle yields 2 + 8 = 10 pairs, an
    // I-section 5 + 8 = 13.
    beam::LimitTexts& l = t.limits;
    fields.insert(fields.end(), {{"fb", &l.fb},
                                 {"fs", &l.fs},
                                 {"span_ratio", &l.n},
                                 {"limit_mm", &l.limit_mm},
                                 {"creep", &l.creep},
                                 {"material", &t.material},
                                 {"duration", &t.duration},
                                 {"lb", &t.lb}});
    return fields;
}

const QString use_cases_key = QStringLiteral("use_cases");

// The load cases' fields, by key.
std::vector<std::pair<QString, std::string*>> combination_fields(beam::CombinationTexts& c) {
    std::vector<std::pair<QString, std::string*>> fields;
    // Keys count from one: the text of cases[0] is kept under "case1".
    for (std::size_t row = 0; row < c.cases.size(); ++row)
        fields.emplace_back(QStringLiteral("case%1").arg(row + 1), &c.cases[row]);
    fields.emplace_back(QStringLiteral("snow_region"), &c.snow_region);
    fields.emplace_back(QStringLiteral("self_weight"), &c.self_weight);
    return fields;
}

// The heading's fields, kept like the others under their controls' names.
std::array<std::pair<const char*, std::string*>, 3> heading_fields(beam::MemberHeading& h) {
    return {{{"project", &h.project}, {"member", &h.member}, {"designer", &h.designer}}};
}

} // namespace

std::optional<beam::CheckTexts> kept() {
    QSettings s = program_settings();
    s.beginGroup(group);
    const QString shape = s.value(shape_key).toString();
    beam::CheckTexts texts;
    bool found = false;
    // The position of the word in shape_names is the enum's value: "i_shape" at 2 gives the third
    // shape.
    for (std::size_t k = 0; k < shape_names.size(); ++k)
        if (shape == QLatin1String(shape_names[k])) {
            texts.section.shape = static_cast<beam::SectionShape>(k);
            found = true;
        }
    if (!found)
        return std::nullopt;
    // Runs after the shape is set, so it reads that shape's keys. A key never written gives an
    // empty text.
    for (const auto& [key, text] : fields_of(texts))
        *text = utf8(s.value(QLatin1String(key)).toString());
    // The dialog reads the duration only with a material, and lb only with a steel one.
    if (texts.material.empty())
        texts.duration.clear();
    if (!material_fields::reads_lb(texts.material))
        texts.lb.clear();
    s.endGroup();
    // The cases enter the result only when their switch was on. The single duration is then
    // dropped, as each combination has a duration of its own.
    if (KeptCombinations combinations = kept_combinations(); combinations.used) {
        texts.combinations = std::move(combinations.texts);
        texts.duration.clear();
    }
    return texts;
}

void keep(const beam::CheckTexts& texts) {
    QSettings s = program_settings();
    s.beginGroup(group);
    // at() throws for a shape past the four names instead of reading beyond the array.
    s.setValue(shape_key,
               QLatin1String(shape_names.at(static_cast<std::size_t>(texts.section.shape))));
    // The table hands out pointers to non-const strings, so it needs a copy even though the texts
    // are only read.
    beam::CheckTexts copy = texts;
    for (const auto& [key, text] : fields_of(copy))
        s.setValue(QLatin1String(key),
                   QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())));
    s.endGroup();
    // Without combinations this still writes: the switch goes off and default texts replace the
    // cases kept before.
    keep_combinations(texts.combinations.has_value(), texts.combinations.value_or(
                                                          beam::CombinationTexts{}));
}

void forget() {
    QSettings s = program_settings();
    s.beginGroup(group);
    // Removing this key alone makes kept() return nothing; the other removals keep old texts from
    // turning up in the fields.
    s.remove(shape_key);
    // fields_of lists one shape at a time, so each shape is set in turn to reach its keys. The
    // shared keys come up four times, and removing an absent key does nothing.
    for (std::size_t k = 0; k < shape_names.size(); ++k) {
        beam::CheckTexts texts;
        texts.section.shape = static_cast<beam::SectionShape>(k);
        for (const auto& [key, text] : fields_of(texts))
            s.remove(QLatin1String(key));
    }
    s.remove(use_cases_key);
    // Needed only for its keys; its texts are not used.
    beam::CombinationTexts combinations;
    for (const auto& [key, text] : combination_fields(combinations))
        s.remove(key);
}

KeptCombinations kept_combinations() {
    QSettings s = program_settings();
    s.beginGroup(group);
    KeptCombinations kept;
    // A missing key reads as false. The texts below are read whatever the switch says, so cases
    // entered earlier can be shown again.
    kept.used = s.value(use_cases_key).toBool();
    for (const auto& [key, text] : combination_fields(kept.texts))
        *text = utf8(s.value(key).toString());
    return kept;
}

void keep_combinations(bool used, const beam::CombinationTexts& texts) {
    QSettings s = program_settings();
    s.beginGroup(group);
    s.setValue(use_cases_key, used);
    beam::CombinationTexts copy = texts;
    for (const auto& [key, text] : combination_fields(copy))
        s.setValue(key, from_utf8(*text));
}

bool asks_for_checks(const beam::CheckTexts& texts) {
    // Spaces alone do not count as an entry. The span ratio, the creep factor and lb are not asked
    // about, so filling just those does not call for checks.
    const auto given = [](const std::string& text) { return !from_utf8(text).trimmed().isEmpty(); };
    return given(texts.limits.fb) || given(texts.limits.fs) || given(texts.limits.limit_mm) ||
           given(texts.material);
}

beam::MemberHeading kept_heading() {
    QSettings s = program_settings();
    s.beginGroup(group);
    beam::MemberHeading heading;
    for (const auto& [key, text] : heading_fields(heading))
        *text = utf8(s.value(QLatin1String(key)).toString());
    return heading;
}

// Empty texts are written too, so clearing a field replaces what was kept before.
void keep_heading(const beam::MemberHeading& heading) {
    QSettings s = program_settings();
    s.beginGroup(group);
    beam::MemberHeading copy = heading;
    for (const auto& [key, text] : heading_fields(copy))
        s.setValue(QLatin1String(key), from_utf8(*text));
}

} // namespace check_settings
