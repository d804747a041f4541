// Draws the bitmaps the input window shows and writes them as 24-bit PNG files into the
// folder given as the argument: the eight templates of the beam and its loads, and the
// I-section. Run it once after changing a drawing; the files are kept in ui/pictures.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

enum class Support { Pinned, Fixed };
enum class Load { None, Uniform, Point, Partial };

constexpr int width = 512;
constexpr double beam_left = 16;
constexpr double beam_right = 496;

// A pinned end: an outlined triangle under the beam, its apex at the beam's end.
void draw_pin(QPainter& p, double apex_x, double apex_y, double base_y) {
    const double half_base = 11.5;
    p.drawPolygon(QPolygonF({QPointF(apex_x, apex_y), QPointF(apex_x - half_base, base_y),
                             QPointF(apex_x + half_base, base_y)}));
}

// A fixed end: a wall line with hatching on its outer side (`outward` -1 left, +1 right).
void draw_wall(QPainter& p, double wall_x, int outward, double top, double bottom) {
    p.drawLine(QPointF(wall_x, top), QPointF(wall_x, bottom));
    p.save();
    const double outer = outward < 0 ? 0 : width;
    p.setClipRect(
        QRectF(QPointF(std::min(wall_x, outer), top), QPointF(std::max(wall_x, outer), bottom)));
    for (double y = top - 12; y < bottom; y += 6)
        p.drawLine(QPointF(wall_x, y), QPointF(wall_x + outward * 12, y + 12));
    p.restore();
}

void draw_beam(QPainter& p, Support support, double beam_y, double picture_height) {
    p.save();
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(beam_left, beam_y), QPointF(beam_right, beam_y));
    p.restore();
    if (support == Support::Pinned) {
        draw_pin(p, beam_left + 0.5, beam_y + 1, beam_y + 15.5);
        draw_pin(p, beam_right - 0.5, beam_y + 1, beam_y + 15.5);
    } else {
        const double top = picture_height > 32 ? beam_y - 13 : 0;
        draw_wall(p, beam_left + 0.5, -1, top, picture_height);
        draw_wall(p, beam_right + 1.5, 1, top, picture_height);
    }
}

// A box standing on the beam, cut into cells by vertical lines at `xs`.
void draw_load_box(QPainter& p, const std::vector<double>& xs, double top, double bottom) {
    p.drawLine(QPointF(xs.front(), top), QPointF(xs.back(), top));
    for (double x : xs)
        p.drawLine(QPointF(x, top), QPointF(x, bottom));
}

void draw_load(QPainter& p, Load load) {
    const double top = 21.5;
    const double bottom = 44;
    switch (load) {
    case Load::None:
        break;
    case Load::Uniform: {
        std::vector<double> xs;
        for (int k = 0; k <= 26; ++k)
            xs.push_back(16.5 + k * (495.0 - 16.0) / 26);
        draw_load_box(p, xs, top, bottom);
        break;
    }
    case Load::Point: {
        const double x = 168.5;
        QPainterPath arrow;
        arrow.addPolygon(QPolygonF({QPointF(x - 2.5, 9), QPointF(x + 2.5, 9), QPointF(x + 2.5, 27),
                                    QPointF(x + 5.5, 27), QPointF(x, 43), QPointF(x - 5.5, 27),
                                    QPointF(x - 2.5, 27)}));
        p.fillPath(arrow, Qt::black);
        break;
    }
    case Load::Partial:
        draw_load_box(p, {170.5, 189.5, 207.5, 226.5, 244.5, 263.5, 281.5}, top, bottom);
        break;
    }
}

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage beam_picture(Support support, Load load) {
    const int height = load == Load::None ? 32 : 64;
    QImage image = blank(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    draw_beam(p, support, load == Load::None ? 13 : 45, height);
    draw_load(p, load);
    return image;
}

// An open dimension bracket from `a` to `b` with ticks of `tick` towards the measured part.
void draw_bracket(QPainter& p, QPointF a, QPointF b, QPointF tick) {
    p.drawLine(a, b);
    p.drawLine(a, a + tick);
    p.drawLine(b, b + tick);
}

QImage i_section_picture() {
    QImage image = blank(134, 138);
    QPainter p(&image);
    p.fillRect(45, 25, 51, 13, Qt::black);
    p.fillRect(45, 99, 51, 13, Qt::black);
    p.fillRect(66, 38, 8, 61, Qt::black);
    p.setPen(QPen(Qt::black, 1));
    draw_bracket(p, {45, 14}, {95, 14}, {0, 7});     // B over the top flange
    draw_bracket(p, {28, 25}, {28, 111}, {7, 0});    // H over the whole depth
    draw_bracket(p, {108, 99}, {108, 111}, {-7, 0}); // t2 beside the bottom flange
    draw_bracket(p, {66, 124}, {73, 124}, {0, -7});  // t1 under the web
    return image;
}

bool save(const QImage& image, const QString& folder, const char* name) {
    const QString path = folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png");
    if (image.convertToFormat(QImage::Format_RGB888).save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    struct Picture {
        const char* name;
        Support support;
        Load load;
    };
    const Picture pictures[] = {
        {"Im_beam_kind0", Support::Pinned, Load::None},
        {"Im_beam_kind1", Support::Fixed, Load::None},
        {"IM_ka0", Support::Pinned, Load::Uniform},
        {"IM_ka1", Support::Pinned, Load::Point},
        {"IM_ka2", Support::Pinned, Load::Partial},
        {"IM_ka01", Support::Fixed, Load::Uniform},
        {"IM_ka11", Support::Fixed, Load::Point},
        {"IM_ka21", Support::Fixed, Load::Partial},
    };
    bool ok = true;
    for (const Picture& picture : pictures)
        ok = save(beam_picture(picture.support, picture.load), folder, picture.name) && ok;
    ok = save(i_section_picture(), folder, "I_section") && ok;
    return ok ? 0 : 1;
}
