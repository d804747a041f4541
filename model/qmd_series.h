#pragma once

#include <array>
#include <tuple>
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

// Samples are computed a block of this many at a time.
inline constexpr int sample_block_size = 2048;

// Slots gathered into groups whose samples are summed apart, alongside the beam's own, while
// the beam is sampled: for callers that weigh parts of the loads without sampling a slot twice.
struct SlotGroups {
    static constexpr int most = 4;
    static constexpr int none = -1;
    int count = 0;                                        // groups 0 ... count - 1, at most `most`
    std::array<int, std::tuple_size_v<TKaSlots>> of_slot; // each slot's group, or none
    SlotGroups() { of_slot.fill(none); }
};

// Takes the groups' samples while sample_qmd samples the beam.
class SlotGroupSamples {
  public:
    virtual ~SlotGroupSamples() = default;
    // The groups for quantity q, asked before its first sample.
    virtual SlotGroups groups(beam::Quantity q) const = 0;
    // The samples lo ... hi - 1 (at most sample_block_size of them) of each group: blocks[g][k]
    // at sample lo + k, its slots added in slot order from 0.0, the very value that sample_block
    // gives it for slots that hold only that group's switched on. Called for each such block
    // in order, once the beam's own samples of it are in the series.
    virtual void take(beam::Quantity q, int lo, int hi,
                      const std::array<const double*, SlotGroups::most>& blocks) = 0;
};

// The samples lo ... hi - 1 alone (at most sample_block_size of them) into `block`, each the
// very value that sample_qmd gives it: for callers that weigh slots of their own sample by
// sample beside a beam's groups without holding their whole runs.
void sample_block(const TKaSlots& ka, beam::Quantity q, int lo, int hi, double* block);

// sample_qmd into `series`, the same samples, each slot's value also added to its group's:
// every slot is evaluated once for both.
void sample_qmd(const TKaSlots& ka, beam::Quantity q, int span, TQmdSeries& series,
                SlotGroupSamples& groups);
