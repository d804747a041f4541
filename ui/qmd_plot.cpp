#include "ui/qmd_plot.h"

#include <QImage>

#include "model/qmd_series.h"
#include "ui/widgets/line_canvas.h"

namespace {

// Truncation toward zero, as the conversion to int does; values far off the bitmap are
// held at a distance that draws the same.
int pixel(double v) {
    constexpr double far = 1e9;
    return v > -far && v < far ? static_cast<int>(v) : v > 0 ? int(far) : -int(far);
}

} // namespace

void plot_series(QImage& bitmap, const TQmdSeries& s) {
    const int W = bitmap.width(), H = bitmap.height();
    bitmap.fill(Qt::white);
    LineCanvas pen(bitmap);
    pen.move_to(2, H / 2);
    pen.line_to(W - 1, H / 2);

    const double yscale = s.yscale(H), xscale = s.xscale(W), mid = H / 2.0;
    pen.move_to(pixel(0 * xscale) + 2, pixel(mid + 0 * yscale));
    for (int i = 0; i <= s.intervals; ++i)
        pen.line_to(pixel(i * xscale) + 2, pixel(mid + s.vals[i] * yscale));
    pen.line_to(pixel(s.intervals * xscale) + 2, pixel(mid + 0 * yscale));
}
