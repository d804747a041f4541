// Drives ten load slots through arbitrary setter calls, field writes, point evaluations and
// samplings (the language is in slot_ops.h) and aborts on the first broken promise:
// - always: the clamping invariants, and every sample equal bit for bit to the point sums;
// - in the states the window's transfer can produce: finite results on the span.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "fuzz/byte_reader.h"
#include "fuzz/slot_ops.h"
#include "model/qmd_series.h"
#include "model/superposition.h"

namespace {

using namespace slot_ops;
using limits = std::numeric_limits<double>;

constexpr int kMaxOps = 256;
constexpr int kMaxSpan = 64;        // sampling cost stays small at any op count
constexpr int kMaxWindowSpan = 400; // a sampling that takes the span from slot 0

[[noreturn]] void fail(const char* what, const TKa* slot = nullptr, double x = 0) {
    std::fprintf(stderr, "model_fuzzer: %s\n", what);
    if (slot)
        std::fprintf(stderr,
                     "  len %a left %a width %a weight %a enabled %d type %d fe %a fi %a fix %d"
                     " x %a\n",
                     slot->len(), slot->left(), slot->width(), slot->weight(), slot->fenabled,
                     slot->fkatype, slot->fe, slot->fi, slot->fisfix, x);
    std::abort();
}

void require(bool ok, const char* what, const TKa* slot = nullptr, double x = 0) {
    if (!ok)
        fail(what, slot, x);
}

bool whole_in(double v, double lo, double hi) {
    return v >= lo && v <= hi && v == std::floor(v);
}

// What the window's transfer can leave in a slot: span 2..9999 and a, b whole millimetres
// through the setters, w whole (the setter's cap included), E typed as 101..99999999 kgf/cm2
// and divided by 100, I above 100 with at most sixteen digits, one of the three types.
bool window_state(const TKa& s) {
    return whole_in(s.len(), 2, 9999) && whole_in(s.left(), 0, 9999) &&
           whole_in(s.width(), 0, 9999) && whole_in(s.weight(), 0, 99999) && s.fe >= 1 &&
           s.fe <= 1e6 && s.fi > 100 && s.fi <= 1e16 && s.fkatype >= 0 && s.fkatype <= 2;
}

void check_finite_at(const TKa& s, double x) {
    if (!(x >= 0 && x <= s.len()))
        return;
    require(std::isfinite(s.calcq(x)), "calcq not finite in a window state", &s, x);
    require(std::isfinite(s.calcm(x)), "calcm not finite in a window state", &s, x);
    require(std::isfinite(s.calcd(x)), "calcd not finite in a window state", &s, x);
}

void check_slot(const TKa& s) {
    const double L = s.len(), a = s.left(), b = s.width(), w = s.weight();
    // Each comparison also fails for NaN.
    require(L >= 2, "len() < 2", &s);
    require(a >= 0 && a <= L, "left() outside 0..len()", &s);
    require(b >= 0, "width() < 0", &s);
    require(w >= 0 && w <= 99999, "weight() outside 0..99999", &s);
    // An infinite span (setflen(+inf)) leaves nothing to measure the load against: left and
    // width may then be +inf as well, and only the checks above (signs, not NaN) hold. The
    // next finite span cuts them back, and from there on the sum is held again.
    if (std::isfinite(L))
        require(a + b <= L, "left() + width() > len()", &s);

    if (window_state(s))
        for (double x : {0.0, a, a + b, L / 2, L})
            check_finite_at(s, x);
}

double special_value(std::uint8_t i) {
    static const double table[] = {
        limits::quiet_NaN(),
        -limits::quiet_NaN(),
        limits::infinity(),
        -limits::infinity(),
        0.0,
        -0.0,
        2.0,
        std::nextafter(2.0, 0.0),
        99999.0,
        std::nextafter(99999.0, 1e9),
        100000.0,
        9999.0,
        10000.0,
        limits::max(),
        -limits::max(),
        limits::min(),
        limits::denorm_min(),
        -limits::denorm_min(),
        1e-310,
        1.0,
        -1.0,
        0.5,
        100.0,
        std::nextafter(100.0, 1e9),
        1e16,
        1e300,
    };
    return table[i % std::size(table)];
}

double relative_value(const TKa& s, std::uint8_t i) {
    const double L = s.len(), a = s.left(), b = s.width(), inf = limits::infinity();
    switch (static_cast<Relative>(i % relative_count)) {
    case rel_len:
        return L;
    case rel_left:
        return a;
    case rel_width:
        return b;
    case rel_weight:
        return s.weight();
    case rel_end:
        return a + b;
    case rel_room:
        return L - a;
    case rel_middle:
        return L / 2;
    case rel_above_len:
        return std::nextafter(L, inf);
    case rel_below_len:
        return std::nextafter(L, -inf);
    case rel_above_left:
        return std::nextafter(a, inf);
    case rel_below_left:
        return std::nextafter(a, -inf);
    case rel_above_end:
        return std::nextafter(a + b, inf);
    case rel_above_room:
        return std::nextafter(L - a, inf);
    default:
        return L * 10;
    }
}

double step_ulps(double v, int k) {
    for (; k > 0; --k)
        v = std::nextafter(v, limits::infinity());
    for (; k < 0; ++k)
        v = std::nextafter(v, -limits::infinity());
    return v;
}

double read_value(ByteReader& in, const TKa& s, int depth = 0) {
    switch (in.u8() % value_count) {
    case special:
        return special_value(in.u8());
    case whole:
        return in.u16();
    case whole_window:
        return in.u16() % 10000;
    case raw:
        return in.raw_double();
    case relative:
        return relative_value(s, in.u8());
    case negative:
        return -static_cast<double>(in.u16());
    case tenths:
        return in.u16() / 10.0;
    case scaled: {
        const double mantissa = 1 + in.u16() / 65536.0;
        return std::ldexp(mantissa, in.u16() % 2200 - 1100);
    }
    default: {
        const int k = static_cast<std::int8_t>(in.u8());
        return depth < 2 ? step_ulps(read_value(in, s, depth + 1), k) : 0.0;
    }
    }
}

std::int32_t read_type(ByteReader& in) {
    static const std::int32_t table[] = {0,
                                         1,
                                         2,
                                         -1,
                                         3,
                                         std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()};
    const std::uint8_t i = in.u8();
    if (i < 3 * std::size(table))
        return table[i % std::size(table)];
    return static_cast<std::int32_t>(in.u32());
}

// The beam's own data as the window's transfer writes it into every slot.
struct BeamData {
    double len, fe, fi;
    bool fix;
};

BeamData read_beam(ByteReader& in) {
    BeamData d;
    d.len = 2 + in.u16() % 9998;
    d.fix = in.u8() & 1;
    const double e_typed = 101 + in.u32() % 99999899; // at most eight digits
    d.fe = e_typed / 10 / 10;
    // Typed as up to sixteen digits, or written with a fraction by the section helpers.
    const double i_whole = 101 + static_cast<double>(in.u64() % 9999999999999899ULL);
    d.fi = std::fmax(i_whole / std::pow(10.0, in.u8() % 8), 100.5);
    return d;
}

// One load row in the window's order, after the span: a, b and w through the setters.
void write_row(TKa& s, ByteReader& in) {
    s.fenabled = in.u8() & 1;
    s.fkatype = in.u8() % 3;
    s.setfleft(in.u16() % 10000);
    s.setfwidth(in.u16() % 10000);
    s.setfweight(in.u16() % 10000);
}

void write_beam(TKa& s, const BeamData& d) {
    s.fisfix = d.fix;
    s.fi = d.fi;
    s.fe = d.fe;
}

bool same(double got, double want) {
    return std::memcmp(&got, &want, sizeof got) == 0 || (std::isnan(got) && std::isnan(want));
}

double point_sum(const TKaSlots& ka, int qmd, double x) {
    switch (qmd) {
    case 0:
        return calc_q_x(ka, x);
    case 1:
        return calc_m_x(ka, x);
    case 2:
        return calc_d_x(ka, x);
    default:
        return 0.0;
    }
}

void check_sampling(const TKaSlots& ka, int qmd, int span) {
    const TQmdSeries s = sample_qmd(ka, static_cast<beam::Quantity>(qmd), span);
    require(s.intervals == 10 * span && s.vals.size() == static_cast<std::size_t>(span) * 10 + 1,
            "sample_qmd: wrong number of samples");
    bool finite = true;
    for (const TKa& slot : ka)
        finite = finite && window_state(slot) && span <= slot.len();
    for (int i = 0; i <= s.intervals; ++i) {
        const double x = static_cast<double>(i) / 10.0;
        if (!same(s.vals[i], point_sum(ka, qmd, x))) {
            std::fprintf(stderr, "qmd %d span %d i %d: %a, point sum %a\n", qmd, span, i, s.vals[i],
                         point_sum(ka, qmd, x));
            fail("sample_qmd differs from the point sum");
        }
        if (finite && !std::isfinite(s.vals[i])) {
            std::fprintf(stderr, "qmd %d span %d i %d\n", qmd, span, i);
            fail("sample_qmd not finite over window states");
        }
    }
    require(same(s.first, s.vals.front()) && same(s.last, s.vals.back()),
            "sample_qmd: first or last is not the sample at the support");
}

void run_op(TKaSlots& ka, ByteReader& in) {
    const std::uint8_t byte = in.u8();
    TKa& s = ka[(byte >> 4) % 10];
    switch (byte % op_count) {
    case set_len:
        s.setflen(read_value(in, s));
        break;
    case set_left:
        s.setfleft(read_value(in, s));
        break;
    case set_width:
        s.setfwidth(read_value(in, s));
        break;
    case set_weight:
        s.setfweight(read_value(in, s));
        break;
    case set_enabled:
        s.fenabled = in.u8() & 1;
        break;
    case set_type:
        s.fkatype = read_type(in);
        break;
    case set_e:
        s.fe = read_value(in, s);
        break;
    case set_i:
        s.fi = read_value(in, s);
        break;
    case set_fix:
        s.fisfix = in.u8() & 1;
        break;
    case evaluate: {
        const double x = read_value(in, s);
        if (window_state(s))
            check_finite_at(s, x);
        else // any state: no UB, whatever comes out
            (void)(s.calcq(x) + s.calcm(x) + s.calcd(x));
        break;
    }
    case transfer_row: {
        const BeamData d = read_beam(in);
        s.setflen(d.len);
        write_beam(s, d);
        write_row(s, in);
        break;
    }
    case transfer_beam: {
        const BeamData d = read_beam(in);
        for (TKa& slot : ka) {
            slot.setflen(d.len);
            write_beam(slot, d);
        }
        for (TKa& slot : ka)
            write_row(slot, in);
        break;
    }
    case set_all_spans: {
        const double len = read_value(in, s);
        for (TKa& slot : ka)
            slot.setflen(len);
        break;
    }
    case sample: {
        const int qmd = in.u8() % 5 - 1; // -1 and 3 are codes no caller passes
        const std::uint8_t pick = in.u8();
        int span = pick % (kMaxSpan + 1);
        // As the window does: the span of the slots themselves, when it is short enough.
        if (pick >= 192 && whole_in(ka[0].len(), 0, kMaxWindowSpan))
            span = static_cast<int>(ka[0].len());
        check_sampling(ka, qmd, span);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    TKaSlots ka;
    for (int n = 0; n < kMaxOps && !in.empty(); ++n) {
        run_op(ka, in);
        for (const TKa& slot : ka)
            check_slot(slot);
    }
    return 0;
}
