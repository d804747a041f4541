#pragma once

#include <QRgb>

class QImage;

// A one-pixel pen on a bitmap. line_to paints from the pen position up to, but not
// including, the end point, which becomes the new pen position; so a polyline paints
// each joint once and a line of length zero paints nothing. Pixels outside the bitmap
// are skipped. The bitmap must be 32 bits per pixel and keep its size while drawn on.
class LineCanvas {
  public:
    explicit LineCanvas(QImage& image, QRgb color = 0xff000000);

    void move_to(int x, int y);
    void line_to(int x, int y);

  private:
    QRgb* bits_; // the bitmap's pixels, 32 bits each
    qsizetype stride_;
    int width_, height_;
    QRgb color_;
    int x_ = 0;
    int y_ = 0;
};
