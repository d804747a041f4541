// Renders the program's icon from its SVG at the sizes of the hicolor theme:
//   render_icon ICON.svg OUT_DIR NAME SIZE...
// writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png for each size, the layout of share/icons/hicolor.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int fail(const QString& why) {
    std::fprintf(stderr, "render_icon: %s\n", why.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 5)
        return fail(QStringLiteral("usage: render_icon ICON.svg OUT_DIR NAME SIZE..."));
    const QString svg_path = QString::fromLocal8Bit(argv[1]);
    const QString out_dir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);

    QSvgRenderer svg(svg_path);
    if (!svg.isValid())
        return fail(QStringLiteral("cannot read %1").arg(svg_path));
    for (int k = 4; k < argc; ++k) {
        bool number = false;
        const int size = QString::fromLocal8Bit(argv[k]).toInt(&number);
        if (!number || size <= 0)
            return fail(QStringLiteral("not a size: %1").arg(QString::fromLocal8Bit(argv[k])));
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();

        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out_dir).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!QDir().mkpath(dir) || !image.save(path, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    return 0;
}
