#pragma once

#include <QString>

#include <vector>

class QImage;
struct TQmdSeries;

// Draws a sampled diagram over the whole bitmap: white ground, the axis at mid-height and
// the curve as one connected line, one segment per sample, from the axis at the left
// support to the axis at the right. Positive values go down.
void plot_series(QImage& bitmap, const TQmdSeries& series);

struct ResultLabel {
    const char* name; // objectName of the label in the result window
    QString text;
};

// The value labels of diagram qmd (0 shear, 1 moment, 2 deflection) in the result window.
std::vector<ResultLabel> result_labels(int qmd, const TQmdSeries& series);
