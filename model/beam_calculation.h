#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/beam_input.h"
#include "model/qmd_series.h"
#include "model/result_items.h"

namespace beam {

// One beam computed from its texts as the window computes it when "計算開始(C)" is pressed
// after its input was entered: the checks of a page change (span, I, E), the checks of the
// loads, the transfer, and the three diagrams.
struct BeamCalculation {
    std::string message;       // the message the window would show instead; empty when computed
    int span = 0;              // mm
    double moment_of_area = 0; // I, mm4, as the transfer read it
    std::array<TQmdSeries, 3> series; // shear force, bending moment, deflection
    std::vector<ResultItem> items;    // the eight results, in label order
    std::optional<double> ratio;      // L / δmax
    bool computed() const { return message.empty(); }
};

// `point` is the decimal separator of I and E.
BeamCalculation calculate_beam(const BeamTexts& in, std::string_view point = ".");
// The same into `result`, whose samples' memory is used again: for callers that compute
// many beams.
void calculate_beam(const BeamTexts& in, BeamCalculation& result, std::string_view point = ".");
// The same, the slots' values also summed by groups into `groups` while the diagrams are
// sampled (sample_qmd); nothing goes there when the beam is not computed.
void calculate_beam(const BeamTexts& in, BeamCalculation& result, std::string_view point,
                    SlotGroupSamples& groups);

} // namespace beam
