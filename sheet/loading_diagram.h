#pragma once

// The loading diagram (荷重図): the beam to scale, its supports, and each load that is on
// with its value and position. A load whose drawing or label would meet another's goes
// into a lane above; a point load's arrow runs down through the lanes below its own, past
// bands but never through a label.

#include <QString>

#include <cstddef>
#include <vector>

#include "model/placed_loads.h"

class QPainter;

class LoadingDiagram {
  public:
    // `width` is the beam's length on the sheet, in its units (tenths of a millimetre).
    // `cases`, when given, holds the case of each load row ("G", "P", "S"), which each label
    // then names; `note` is written beside the title.
    LoadingDiagram(const std::vector<beam::PlacedLoad>& loads, int span, bool fixed, double width,
                   const std::vector<QString>& cases = {}, QString note = {});

    // From the top of the title to the bottom of the span's dimension.
    int height() const;
    // The title's top at `y`, the beam's left end at `left`.
    void paint(QPainter& p, int left, int y) const;

    // One drawing: a band (uniform loads share one when their labels fit in it) or an
    // arrow, its label and its lane, 0 just above the beam; x from the beam's left end.
    struct Mark {
        std::vector<std::size_t> rows;
        bool point = false;
        double x0 = 0, x1 = 0;
        QString label;
        double label_x = 0, label_width = 0;
        int lane = 0;
    };
    const std::vector<Mark>& marks() const { return marks_; }
    int lanes() const { return lanes_; }

  private:
    struct Lane;
    void place(Mark mark, std::vector<Lane>& lanes);

    std::vector<Mark> marks_;
    int lanes_ = 0;
    int span_;
    bool fixed_;
    double width_;
    QString note_;
};
