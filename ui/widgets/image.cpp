#include "ui/widgets/image.h"

#include <QHash>
#include <QPainter>

namespace {

// Each file is decoded once; QImage's sharing gives every control its own copy on its
// first write.
QImage read_picture(const QString& path) {
    static QHash<QString, QImage> read;
    const auto found = read.constFind(path);
    if (found != read.constEnd())
        return *found;
    const QImage picture(path);
    read.insert(path, picture);
    return picture;
}

} // namespace

Image::Image(QWidget* parent) : QWidget(parent) {}

QImage& Image::bitmap() {
    read_pending_file();
    return bitmap_;
}

const QImage& Image::bitmap() const {
    read_pending_file();
    return bitmap_;
}

void Image::set_picture(const QImage& picture) {
    pending_file_.clear();
    bitmap_ = picture;
    update();
}

void Image::set_picture_file(const QString& path) {
    pending_file_ = path;
    bitmap_ = QImage();
    update();
}

void Image::read_pending_file() const {
    if (pending_file_.isEmpty())
        return;
    bitmap_ = read_picture(pending_file_);
    pending_file_.clear();
}

void Image::set_stretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void Image::paintEvent(QPaintEvent*) {
    const QImage& shown = bitmap();
    if (shown.isNull())
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), shown);
    } else {
        painter.drawImage(0, 0, shown);
    }
}
