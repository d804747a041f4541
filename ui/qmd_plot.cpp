#include "qmd_plot.h"

#include <QImage>

#include "line_canvas.h"
#include "number_text.h"
#include "qmd_series.h"

namespace {

// Truncation toward zero, as the conversion to int does; values far off the bitmap are
// held at a distance that draws the same.
int pixel(double v) {
    constexpr double far = 1e9;
    return v > -far && v < far ? static_cast<int>(v) : v > 0 ? int(far) : -int(far);
}

QString f11(double v) {
    return fixed_text(v, 11, 2);
}
QString f8(double v) {
    return fixed_text(v, 8, 1);
}

const QString crlf = QStringLiteral("\r\n");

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

std::vector<ResultLabel> result_labels(int qmd, const TQmdSeries& s) {
    const QString at_max = crlf + "(X=" + f8(s.xmax) + "mm)";
    switch (qmd) {
    case 0:
        return {{"LA_r1", "R1=" + f11(s.first) + "kgf"},
                {"LA_r2", "R2=" + f11(s.last) + "kgf"},
                {"LA_Qmax", "Qmax=" + f11(s.vmax) + "kgf" + at_max},
                {"LA_Qmin", "Qmin=" + f11(s.vmin) + "kgf" + crlf + "(X=" + f8(s.xmin) + "mm)"}};
    case 1:
        return {{"LA_m1", "M1=" + f11(s.first / 1000) + "kgfm"},
                {"LA_m2", "M2=" + f11(s.last / 1000) + "kgfm"},
                {"LA_Mmax", "Mmax=" + f11(s.vmax / 1000) + QStringLiteral("kgf･m") + at_max}};
    case 2:
        return {{"LA_Dmax", QStringLiteral("δmax=") + f11(s.vmax) + "mm" + at_max}};
    default:
        return {};
    }
}
