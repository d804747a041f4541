#pragma once

// The calculation sheet: one A4 page with the input of a beam, its three diagrams and its
// results, for a report. It is made from the input texts alone, through the same core as
// the result window, so that it shows the very numbers of the window's labels.

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

#include "design/member_check.h"
#include "model/beam_calculation.h"
#include "model/member_heading.h"
#include "model/placed_loads.h"
#include "sheet/check_block.h"

class QPainter;

class CalculationSheet {
  public:
    // `point` is the decimal separator of the texts and of the numbers shown; `name` the
    // beam's name, if it has one: the member of the heading.
    CalculationSheet(beam::BeamTexts input, QDateTime when, std::string point, QString name = {});
    // The same for a calculation already made from `input`.
    CalculationSheet(beam::BeamTexts input, beam::BeamCalculation calc, QDateTime when,
                     std::string point, QString name = {});

    bool computed() const { return calc_.computed(); }

    // The heading: the project, the member and the designer; any may be blank, and a blank
    // one is left as a box to fill by hand.
    void set_heading(beam::MemberHeading heading) { heading_ = std::move(heading); }
    const beam::MemberHeading& heading() const { return heading_; }

    // The member checks the sheet reports, as typed; without them it has no check block. The
    // block is made here, once, from the beam the sheet shows.
    void set_checks(beam::CheckTexts checks);
    const std::optional<beam::CheckTexts>& checks() const { return checks_; }

    // Inputs and results, one item a line, a tab between name and value.
    QString text() const;
    // Paints the page from the painter's origin on a device of `dpi` pixels to the inch;
    // the curves are drawn at that resolution.
    void paint(QPainter& painter, int dpi) const;

    static constexpr double width_mm = 210, height_mm = 297;

  private:
    struct Line {
        QString name, value;
    };
    std::vector<Line> input_lines() const;
    std::vector<Line> result_lines() const;
    QString ratio_text() const;
    // The checks' combinations, when the loads have cases; else null.
    const CheckBlock::Combined* combined() const;

    // The steps of paint(), top to bottom; each takes the baseline of what stands above it
    // and gives that of its own last line.
    // The title down to the heading of the results, and its last baseline.
    int paint_upper_part(QPainter& p) const;
    // The scale at which the page fits: 1, or less when the diagrams would not.
    double page_fit() const;
    int paint_title(QPainter& p) const;
    int paint_member_heading(QPainter& p, int y) const;
    void paint_heading_cell(QPainter& p, int x, int top, int width, const QString& name,
                            const QString& value) const;
    int paint_heading(QPainter& p, int y, const QString& heading) const;
    int paint_beam(QPainter& p, int y) const;
    int paint_loads(QPainter& p, int y) const;
    int paint_checks(QPainter& p, int y) const;
    // The combinations across the page, under the input and the checks.
    int paint_combinations(QPainter& p, int y) const;
    int paint_loading(QPainter& p, int y) const;
    int paint_results_heading(QPainter& p, int y) const;
    // The diagrams share what is left of the page down to `bottom`.
    void paint_diagrams(QPainter& p, int y, int bottom, double dots_per_mm) const;
    void paint_diagram(QPainter& p, std::size_t q, int y, int height, int columns) const;

    beam::BeamTexts input_;
    QDateTime when_;
    std::string point_;
    beam::MemberHeading heading_;
    beam::BeamCalculation calc_;
    std::vector<beam::PlacedLoad> placed_;
    std::optional<beam::CheckTexts> checks_;
    std::optional<CheckBlock> block_; // of checks_
};
