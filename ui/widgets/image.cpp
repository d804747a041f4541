#include "ui/widgets/image.h"

#include <QPainter>

Image::Image(QWidget* parent) : QWidget(parent) {}

void Image::set_picture(const QImage& picture) {
    bitmap_ = picture.copy();
    update();
}

void Image::set_stretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void Image::paintEvent(QPaintEvent*) {
    if (bitmap_.isNull())
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), bitmap_);
    } else {
        painter.drawImage(0, 0, bitmap_);
    }
}
