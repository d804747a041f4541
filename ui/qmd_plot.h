#pragma once

class QImage;
struct TQmdSeries;

// Draws a sampled diagram over the whole bitmap: white ground, the axis at mid-height and
// the curve as one connected line, one segment per sample, from the axis at the left
// support to the axis at the right. Positive values go down.
void plot_series(QImage& bitmap, const TQmdSeries& series);
