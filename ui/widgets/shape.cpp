#include "ui/widgets/shape.h"

#include <QPainter>

#include <algorithm>

Shape::Shape(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (kind_) {
    case Kind::Rectangle:
        painter.drawRect(r);
        break;
    case Kind::Circle: {
        // A circle of the shorter side, centred like the designer's shapes.
        const int d = std::min(r.width(), r.height());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(QRect(0, 0, d, d).translated(r.center() - QPoint(d / 2, d / 2)));
        break;
    }
    case Kind::HorizontalLine:
        painter.drawLine(0, height() / 2, width() - 1, height() / 2);
        break;
    }
}
