#include "model/beam_calculation.h"

#include "model/field_text.h"
#include "model/number_parse.h"

namespace beam {

BeamCalculation calculate_beam(const BeamTexts& in, std::string_view point) {
    BeamCalculation result;
    calculate_beam(in, result, point);
    return result;
}

void calculate_beam(const BeamTexts& in, BeamCalculation& result, std::string_view point) {
    result.message.clear();
    result.span = 0;
    result.moment_of_area = 0;
    for (TQmdSeries& series : result.series) {
        series = TQmdSeries{.vals = std::move(series.vals)};
        series.vals.clear();
    }
    result.items.clear();
    result.ratio.reset();
    TKaSlots ka;
    TransferSteps no_steps;
    // The load page is reached only through a transfer whose checks passed.
    if (const auto refusal = set_beam(ka, in, point, no_steps)) {
        result.message = refusal->message;
        return;
    }
    result.moment_of_area = ka[0].fi;
    if (const auto refusal = check_loads_fit(in, ka)) {
        result.message = refusal->message;
        return;
    }
    try {
        set_rows(ka, in, no_steps);
    } catch (const ConversionError& e) {
        result.message = e.message();
        return;
    }

    result.span = span_of(in.span);
    for (Quantity q : {Quantity::shear, Quantity::moment, Quantity::deflection}) {
        TQmdSeries& series = result.series[static_cast<int>(q)];
        sample_qmd(ka, q, result.span, series);
        for (const ResultItem& item : result_items(q, series))
            result.items.push_back(item);
    }
    result.ratio = deflection_ratio(result.span, result.series[2].vmax);
}

} // namespace beam
