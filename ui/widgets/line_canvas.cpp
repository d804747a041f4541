#include "ui/widgets/line_canvas.h"

#include <QImage>

#include <cstdlib>

LineCanvas::LineCanvas(QImage& image, QRgb color)
    : bits_(reinterpret_cast<QRgb*>(image.bits())), stride_(image.bytesPerLine() / 4),
      width_(image.width()), height_(image.height()), color_(color) {}

void LineCanvas::move_to(int x, int y) {
    x_ = x;
    y_ = y;
}

void LineCanvas::line_to(int x1, int y1) {
    if (x1 == x_ && y1 == y_)
        return; // most samples of a long span share a pixel with the one before
    // Bresenham over all octants, stopping before the end point.
    const int dx = std::abs(x1 - x_), sx = x_ < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y_), sy = y_ < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x_, y = y_;
    while (x != x1 || y != y1) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            bits_[y * stride_ + x] = color_;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    x_ = x1;
    y_ = y1;
}
