#pragma once

#include <QRgb>

class QImage;

// A one-pixel pen on a bitmap. line_to paints from the pen position up to, but not
// including, the end point, which becomes the new pen position; so a polyline paints
// each joint once and a line of length zero paints nothing. Pixels outside the bitmap
// are skipped.
class LineCanvas {
  public:
    explicit LineCanvas(QImage& image, QRgb color = 0xff000000);

    void move_to(int x, int y);
    void line_to(int x, int y);

  private:
    QImage& image_;
    QRgb color_;
    int x_ = 0;
    int y_ = 0;
};
