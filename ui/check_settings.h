#pragma once

// The fields of the dialog "部材の検定" as it keeps them between runs, for what saves or
// opens a member outside the dialog: the dialog opens with what `keep` wrote.
// The fields belong to one beam: opening another puts its fields in their place, or none.

#include <optional>

#include "design/member_check.h"
#include "model/member_heading.h"

namespace check_settings {

// The checks' fields the dialog would open with; nothing when it has never kept any.
std::optional<beam::CheckTexts> kept();
// Keeps `texts` (the fields of its section's shape, the limits, the material) as the
// dialog's fields; the fields of the other shapes stay as they were.
void keep(const beam::CheckTexts& texts);
// Forgets every field of the checks, the heading aside: the dialog then opens blank, with
// its defaults.
void forget();

// The load cases' fields, kept whether or not their switch is on: cases by load row, the
// region and the self-weight as the checks read them.
struct KeptCombinations {
    bool used = false;
    beam::CombinationTexts texts;
};
KeptCombinations kept_combinations();
void keep_combinations(bool used, const beam::CombinationTexts& texts);

// Whether the fields ask for checks at all: an allowable stress, a limit in mm or a material.
// A section alone does not, since the helpers of the input window fill one for its I.
bool asks_for_checks(const beam::CheckTexts& texts);

// The heading of the sheet (工事名, 部材, 設計者), kept with the checks' fields.
beam::MemberHeading kept_heading();
void keep_heading(const beam::MemberHeading& heading);

} // namespace check_settings
