#include "design/allowable_stress.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "design/member_check.h"
#include "model/field_text.h"
#include "model/number_format.h"
#include "model/number_parse.h"

namespace beam {

namespace {

constexpr int shown_decimals = 2;
constexpr int strength_decimals = 1;    // as the notice writes Fb and Fs
constexpr double short_over_long = 1.5; // steel's short-term stresses over its long-term ones

// Where each figure comes from, as the sheet names it. 令89's snow factors (1.3 and 0.8 times
// 1.1/3 and 2/3) were confirmed against its text as published (kenchiku-shiken.com), 令90's
// F/1.5 against material quoting it; the text of 1024 is not in the stored corpus.
constexpr std::string_view timber_source = "令89"; // 建築基準法施行令第89条: k·Fb, k·Fs
constexpr std::string_view steel_source = "令90";  // 施行令第90条: F/1.5, F/(1.5√3)
constexpr std::string_view buckling_source = "平13国交告1024";

struct DurationName {
    Duration duration;
    std::string_view japanese, ascii;
};
constexpr std::array<DurationName, 4> duration_names{{
    {Duration::long_term, "長期", "long"},
    {Duration::short_term, "短期", "short"},
    {Duration::long_snow, "長期積雪", "long_snow"},
    {Duration::short_snow, "短期積雪", "short_snow"},
}};

// k of timber: its numerator over 3, so the text shows the figure as the law writes it.
struct TimberFactor {
    std::string_view text;
    double value;
};
TimberFactor timber_factor(Duration d) {
    switch (d) {
    case Duration::short_term:
        return {"2/3", 2.0 / 3};
    case Duration::long_snow:
        return {"1.43/3", 1.43 / 3};
    case Duration::short_snow:
        return {"1.6/3", 1.6 / 3};
    default:
        return {"1.1/3", 1.1 / 3};
    }
}

// The formulas' own figures (1.1/3, F/1.5) are written with '.'; every number put into them
// already has `point`, so the whole text takes it at once.
std::string with_point(std::string text, std::string_view point) {
    if (point == ".")
        return text;
    std::string out;
    for (char c : text) {
        if (c == '.')
            out += point;
        else
            out += c;
    }
    return out;
}

std::string shown(double v, std::string_view point) {
    return fixed_text(v, 0, shown_decimals, point);
}

Allowable timber_allowable(const TimberStrengths& s, Duration d, std::string_view point) {
    const TimberFactor k = timber_factor(d);
    const auto text = [&](std::string_view symbol, double base, double value) {
        return with_point(std::string(symbol) + " = " + std::string(k.text) + " × " +
                              fixed_text(base, 0, strength_decimals, point) + " = " +
                              shown(value, point),
                          point);
    };
    Allowable a;
    a.fb = k.value * s.fb;
    a.fs = k.value * s.fs;
    a.fb_text = text("fb", s.fb, a.fb);
    a.fs_text = text("fs", s.fs, a.fs);
    a.fb_source = a.fs_source = timber_source;
    return a;
}

// One long-term stress as a formula, the same with its figures, and its value.
struct Derivation {
    std::string formula, figures;
    double value;
};

std::string derivation_text(std::string_view symbol, const Derivation& d, bool short_term,
                            std::string_view point) {
    const std::string times = short_term ? "1.5 × " : "";
    const double value = short_term ? short_over_long * d.value : d.value;
    return with_point(std::string(symbol) + " = " + times + d.formula + " = " + times + d.figures +
                          " = " + shown(value, point),
                      point);
}

Derivation bending_derivation(double f, const MemberGeometry& g, std::string_view point) {
    const std::string ft = general_text(f, point);
    const Derivation braced{"F/1.5", ft + "/1.5", f / 1.5};
    if (!(g.lb > 0))
        return braced;
    const IPlates& p = *g.plates;
    const LateralBuckling lt = lateral_buckling(f, p, g.lb);
    if (lt.fb >= lt.braced)
        return braced;
    const std::string lb = general_text(g.lb, point);
    if (lt.flange >= lt.slender)
        return {"89000/(lb·h/Af)",
                general_text(flange_constant, point) + "/(" + lb + "×" + general_text(p.h, point) +
                    "/" + general_text(p.b * p.t2, point) + ")",
                lt.flange};
    return {"F(2/3 − 4/15·(lb/i)²/(C·Λ²))",
            ft + "(2/3 − 4/15·" + shown(lt.slenderness, point) + "²/(" +
                general_text(lateral_buckling_c, point) + "×" + shown(lt.lambda, point) + "²))",
            lt.slender};
}

// Every figure of the buckling stress, long-term, so that the reader can follow it: i, Λ,
// lb/i, both terms of max{...} and how the larger stands to F/1.5.
std::vector<DerivationLine> buckling_lines(double f, const IPlates& p, double lb,
                                           std::string_view point) {
    const LateralBuckling lt = lateral_buckling(f, p, lb);
    const std::string ft = general_text(f, point), lbt = general_text(lb, point);
    const std::string i = shown(lt.i, point), lambda = shown(lt.lambda, point);
    const std::string ratio = shown(lt.slenderness, point);
    const double larger = std::max(lt.slender, lt.flange);
    const bool within = larger <= lt.braced;
    std::string taken = "max{fb1, fb2} = " + shown(larger, point) + " " +
                        std::string(relation_text(within)) + " F/1.5 = " + shown(lt.braced, point);
    if (!within)
        taken += "、fb = F/1.5";
    std::vector<DerivationLine> lines = {
        {"i", i + " mm（圧縮フランジとはりせいの1/6のT形）"},
        {"Λ", "1500/√(F/1.5) = 1500/√(" + ft + "/1.5) = " + lambda},
        {"lb/i", lbt + "/" + i + " = " + ratio},
        {"fb1", "F(2/3 − 4/15·(lb/i)²/(C·Λ²)) = " + ft + "(2/3 − 4/15·" + ratio + "²/(" +
                    general_text(lateral_buckling_c, point) + "×" + lambda +
                    "²)) = " + shown(lt.slender, point)},
        {"fb2", "89000/(lb·h/Af) = " + general_text(flange_constant, point) + "/(" + lbt + "×" +
                    general_text(p.h, point) + "/" + general_text(p.b * p.t2, point) +
                    ") = " + shown(lt.flange, point)},
        {"横座屈fb", std::move(taken)},
    };
    for (DerivationLine& line : lines)
        line.text = with_point(std::move(line.text), point);
    return lines;
}

Result<Allowable> steel_allowable(const SteelStrength& s, Duration d, const MemberGeometry& g,
                                  std::string_view point) {
    const auto f = steel_f(s, g.thickest_mm);
    if (!f)
        return unexpected(f.error());
    if (g.lb > 0 && !g.plates)
        return unexpected(Failure{"lb", "横座屈の長さlbはH形断面にだけ入力できます"});
    const bool short_term = is_short(d);
    const Derivation bending = bending_derivation(*f, g, point);
    const Derivation shear{"F/(1.5√3)", general_text(*f, point) + "/(1.5√3)",
                           *f / (1.5 * std::sqrt(3.0))};
    const double factor = short_term ? short_over_long : 1.0;
    const bool unbraced = g.lb > 0;
    const bool buckles = unbraced && lateral_buckling(*f, *g.plates, g.lb).fb < *f / 1.5;
    return Allowable{.fb = factor * bending.value,
                     .fs = factor * shear.value,
                     .fb_text = derivation_text("fb", bending, short_term, point),
                     .fs_text = derivation_text("fs", shear, short_term, point),
                     .fb_source = buckles ? buckling_source : steel_source,
                     .fs_source = steel_source,
                     .buckling = unbraced ? buckling_lines(*f, *g.plates, g.lb, point)
                                          : std::vector<DerivationLine>{}};
}

} // namespace

Result<Duration> parse_duration(std::string_view text) {
    const std::string_view t = trim_blanks(text);
    if (t.empty())
        return Duration::long_term;
    for (const DurationName& n : duration_names)
        if (t == n.japanese || t == n.ascii)
            return n.duration;
    return unexpected(
        Failure{"duration", "荷重の継続期間は長期・短期・長期積雪・短期積雪のいずれかです"});
}

std::string_view duration_name(Duration d) {
    for (const DurationName& n : duration_names)
        if (n.duration == d)
            return n.japanese;
    return {};
}

bool is_short(Duration d) {
    return d == Duration::short_term || d == Duration::short_snow;
}

double over_long_term(MaterialKind kind, Duration d) {
    if (kind == MaterialKind::steel)
        return is_short(d) ? short_over_long : 1.0;
    return timber_factor(d).value / timber_factor(Duration::long_term).value;
}

std::string typed_over_long_term_text(std::string_view symbol, double typed, MaterialKind kind,
                                      Duration d, std::string_view point) {
    const double scale = over_long_term(kind, d);
    if (scale == 1.0)
        return std::string(symbol) + " = " + shown(typed, point);
    // The factor as 令89 and 令90 give it: timber's over its long-term 1.1/3, steel's 1.5.
    const auto over = [](std::string_view k) { return std::string(k.substr(0, k.find('/'))); };
    const std::string factor =
        kind == MaterialKind::steel
            ? std::string("1.5")
            : over(timber_factor(d).text) + "/" + over(timber_factor(Duration::long_term).text);
    return std::string(symbol) + " = " + with_point(factor + " × ", point) + shown(typed, point) +
           " = " + shown(typed * scale, point);
}

Result<double> parse_unbraced_length(std::string_view text, std::string_view point) {
    if (is_blank_text(text))
        return 0.0;
    const auto lb = typed_real_number(text, point);
    if (!lb || !(*lb > 0) || *lb > most_unbraced_length_mm)
        return unexpected(Failure{"lb", "横座屈の長さlbは0より大きく1000000以下の値(mm)を"
                                        "入力してください"});
    return *lb;
}

Result<Allowable> allowable_stress(const Material& material, Duration duration,
                                   const MemberGeometry& geometry, std::string_view point) {
    if (material.kind == MaterialKind::timber)
        return timber_allowable(material.timber, duration, point);
    return steel_allowable(material.steel, duration, geometry, point);
}

} // namespace beam
