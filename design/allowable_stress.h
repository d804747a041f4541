#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/lateral_buckling.h"
#include "design/materials.h"
#include "model/failure.h"

// The allowable bending and shear stresses of a named material for a duration of load, as the
// checks take them in place of a typed fb and fs, with the text that shows how each was had.
//   Timber (建築基準法施行令第89条): fb = k·Fb, fs = k·Fs; k = 1.1/3 long, 2/3 short,
//     1.43/3 long with snow, 1.6/3 short with snow.
//   Steel (施行令第90条): long-term fb = F/1.5 (braced) and fs = F/(1.5√3); short-term 1.5
//     times the long-term. With snow, steel takes the long- or short-term values themselves.
//   An unbraced length lb > 0 lowers a steel I-section's long-term fb (lateral_buckling.h).
namespace beam {

enum class Duration { long_term, short_term, long_snow, short_snow };

// 長期, 短期, 長期積雪, 短期積雪, or long, short, long_snow, short_snow; blank is 長期. A
// failure names "duration".
Result<Duration> parse_duration(std::string_view text);
std::string_view duration_name(Duration d); // the Japanese name
bool is_short(Duration d);

// lb in mm as typed, with the caller's decimal separator; blank is 0, a beam braced along its
// length. A failure names "lb".
inline constexpr double most_unbraced_length_mm = 1e6;
Result<double> parse_unbraced_length(std::string_view text, std::string_view point);

// What the steel's stresses depend on in the member: the thickest plate, and for lb > 0 the
// plates of the I-section it must be.
struct MemberGeometry {
    double thickest_mm = 0;
    std::optional<IPlates> plates;
    double lb = 0; // mm; 0: braced
};

// One named figure of a derivation, as the sheet writes it: "Λ", "1500/√(F/1.5) = ... = 119.84".
struct DerivationLine {
    std::string name, text;
    bool operator==(const DerivationLine&) const = default;
};

struct Allowable {
    double fb = 0, fs = 0;        // N/mm2, unrounded
    std::string fb_text, fs_text; // "fb = 1.1/3 × 22.2 = 8.14"
    // The provision each was had by: 令89 for timber, 令90 for steel, 平13国交告1024 for an fb
    // that lateral buckling lowers.
    std::string_view fb_source, fs_source;
    // lb > 0: i, Λ, lb/i, both terms of max{...} and which fb they give, long-term.
    std::vector<DerivationLine> buckling;
};

// How many times the long-term allowable stresses a duration's are: a typed fb or fs, which
// is the long-term value, is scaled by this for a combination of another duration. Timber by
// 令89's factors (1.43/1.1 for 長期積雪, 1.6/1.1 for 短期積雪, 2/1.1 for 短期); steel by 令90
// (1 for the long-term durations, 1.5 for the short).
double over_long_term(MaterialKind kind, Duration d);
// How a typed long-term fb or fs (`symbol`) is had for `d`, the factor first as in the
// material's derivations: "fb = 1.43/1.1 × 9.50 = 12.35", or "fb = 9.50" where it is 1.
std::string typed_over_long_term_text(std::string_view symbol, double typed, MaterialKind kind,
                                      Duration d, std::string_view point);

// Steel needs the geometry: a plate beyond 100 mm fails naming "section", an lb on a section
// that is no I fails naming "lb".
Result<Allowable> allowable_stress(const Material& material, Duration duration,
                                   const MemberGeometry& geometry, std::string_view point);

} // namespace beam
