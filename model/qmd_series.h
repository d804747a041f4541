#pragma once

#include <vector>

#include "model/quantity.h"
#include "model/superposition.h"

// One quantity sampled every 0.1 mm along the span, with its extremes: shear force (kgf),
// bending moment (kgf*mm) or deflection (mm).
struct TQmdSeries {
    int intervals = 0;        // 10 x span; intervals + 1 samples
    std::vector<double> vals; // vals[i] at x = i / 10 mm
    double first = 0.0;       // at the left support
    double last = 0.0;        // at the right support
    double vmax = -999999999999.0;
    double xmax = 0.0; // first position of vmax
    double vmin = 999999999999.0;
    double xmin = 0.0; // last position of vmin
    double absmax = 0.0;

    // Pixels per unit of the quantity on a surface `height` pixels high.
    double yscale(int height) const;
    // Pixels per interval on a surface `width` pixels wide.
    double xscale(int width) const;
};

// Equal, sample by sample and bit for bit, to calc_q_x / calc_m_x / calc_d_x at i / 10.
// A value of q outside the three gives all-zero samples. Expects 0 <= span <= 9999.
TQmdSeries sample_qmd(const TKaSlots& ka, beam::Quantity q, int span);
// The same into `series`, whose memory is used again: for callers that sample many beams.
void sample_qmd(const TKaSlots& ka, beam::Quantity q, int span, TQmdSeries& series);

// The samples lo ... hi - 1 alone (at most sample_block_size of them) into `block`, each the
// very value that sample_qmd gives it: for callers that weigh several sets of slots sample by
// sample without holding their whole runs.
inline constexpr int sample_block_size = 2048;
void sample_block(const TKaSlots& ka, beam::Quantity q, int lo, int hi, double* block);
