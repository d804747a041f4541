#include "model/beam_calculation.h"

#include "model/field_text.h"

namespace beam {

BeamCalculation calculate_beam(const BeamTexts& in, std::string_view point) {
    BeamCalculation result;
    calculate_beam(in, result, point);
    return result;
}

namespace {

void calculate(const BeamTexts& in, BeamCalculation& result, std::string_view point,
               SlotGroupSamples* groups) {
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
    if (const auto set = set_beam(ka, in, point, no_steps); !set) {
        result.message = set.error().why;
        return;
    }
    result.moment_of_area = ka[0].fi;
    if (const auto fit = check_loads_fit(in, ka); !fit) {
        result.message = fit.error().why;
        return;
    }
    if (const auto rows = set_rows(ka, in, no_steps); !rows) {
        result.message = rows.error().why;
        return;
    }

    result.span = span_of(in.span);
    for (Quantity q : {Quantity::shear, Quantity::moment, Quantity::deflection}) {
        TQmdSeries& series = result.series[static_cast<int>(q)];
        if (groups)
            sample_qmd(ka, q, result.span, series, *groups);
        else
            sample_qmd(ka, q, result.span, series);
        for (const ResultItem& item : result_items(q, series))
            result.items.push_back(item);
    }
    result.ratio = deflection_ratio(result.span, result.series[2].vmax);
}

} // namespace

void calculate_beam(const BeamTexts& in, BeamCalculation& result, std::string_view point) {
    calculate(in, result, point, nullptr);
}

void calculate_beam(const BeamTexts& in, BeamCalculation& result, std::string_view point,
                    SlotGroupSamples& groups) {
    calculate(in, result, point, &groups);
}

} // namespace beam
