#include "ui/U_Main.h"

#include "model/field_text.h"
#include "model/input_limits.h"
#include "model/load_type.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/image.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/placed_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace {

constexpr int row_caption_pixels = 16;
constexpr int row_pitch = 74;

struct RowLabel {
    const char* prefix;
    int left, top;
    const char16_t* text;
};

struct RowEdit {
    const char* prefix;
    QRect place;
};

// The dimension captions leave blanks in which the edits of a and b sit.
const RowLabel row_labels[] = {
    {"la", 176, 4, u"←\u3000a\u3000\u3000\u3000\u3000\u3000mm→"},
    {"lb", 329, 4, u"←ｂ\u3000\u3000\u3000mm→"},
    {"lc", 575, 4, u"kgf/m"},
};

const RowEdit row_edits[] = {
    {"ea", {232, 4, 57, 21}},
    {"eb", {360, 4, 44, 21}},
    {"ew", {488, 4, 81, 21}},
};

QString numbered(const char* prefix, int n) {
    return QString::fromLatin1(prefix) + QString::number(n);
}

// The "w=" captions kept the designer's numbering: Label23 ... Label31, then Label35.
QString w_label_name(int n) {
    return QStringLiteral("Label%1").arg(n < 10 ? n + 22 : 35);
}

QLabel* place_sized_label(QWidget* panel, const QString& name, const QRect& place,
                          const QString& text, int pixels) {
    auto* label = new QLabel(panel);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (pixels > 0)
        label->setFont(ui_font(pixels));
    label->setText(text);
    label->setGeometry(place);
    return label;
}

// "w=" keeps the size it has always had: measured in the application's font, which its row
// had when the rows were built outside the window.
QSize w_caption_size() {
    QLabel probe;
    probe.setTextFormat(Qt::PlainText);
    probe.setText(QStringLiteral("w="));
    probe.adjustSize();
    return probe.size();
}

// Row 1's captions are measured; later rows take their sizes, since measuring a caption
// shapes its text and loads its glyphs anew for every label.
QLabel* place_row_label(QWidget* panel, const QString& name, QPoint place, const QString& text,
                        int pixels, const QLabel* measured) {
    if (!measured)
        return place_label(panel, name, place.x(), place.y(), text, pixels);
    return place_sized_label(panel, name, QRect(place, measured->size()), text, pixels);
}

// The caption of that name on row 1's panel, when row n is a later one.
const QLabel* first_row_label(const QWidget* area, int n, const QString& name) {
    if (n == 1)
        return nullptr;
    const auto* first = area->findChild<QWidget*>(QStringLiteral("P1"), Qt::FindDirectChildrenOnly);
    return first ? first->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

std::array<QWidget*, 5> TF_Main::build_load_row(QWidget* area, int n) {
    QFrame* panel = place_panel(area, numbered("P", n));
    panel->setGeometry(3, 3 + row_pitch * (n - 1), 720, 72);
    // The panel's caption; the picture covers it.
    auto* caption = new QLabel(panel->objectName(), panel);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(panel->rect());

    // The picture first: captions and edits lie over it.
    auto* picture = new Image(panel);
    picture->setObjectName(numbered("imm", n));
    picture->setGeometry(160, 4, 512, 64);
    picture->set_picture_file(QStringLiteral(":/pictures/IM_ka2.png"));

    const QLabel* first_w = first_row_label(area, n, w_label_name(1));
    place_sized_label(panel, w_label_name(n),
                      QRect(QPoint(468, 4), first_w ? first_w->size() : w_caption_size()),
                      QStringLiteral("w="), 0);
    for (const RowLabel& row : row_labels)
        place_row_label(panel, numbered(row.prefix, n), {row.left, row.top},
                        QString::fromUtf16(row.text), row_caption_pixels,
                        first_row_label(area, n, numbered(row.prefix, 1)));

    auto* ch = new QCheckBox(QStringLiteral("荷重有効"), panel);
    ch->setObjectName(numbered("ch", n));
    ch->setGeometry(9, 9, 80, 20);

    auto* cb = new QComboBox(panel);
    cb->setObjectName(numbered("cb", n));
    cb->setGeometry(9, 35, 145, 21);
    for (beam::LoadType type : beam::load_types)
        cb->addItem(from_utf8(beam::load_type_name(type)));
    cb->setCurrentIndex(0);
    cb->setEnabled(false);

    std::array<QWidget*, 5> tab_stops{ch, cb};
    for (std::size_t k = 0; k < std::size(row_edits); ++k) {
        DigitEdit* edit = place_edit(panel, numbered(row_edits[k].prefix, n), row_edits[k].place,
                                     from_utf8(beam::start_text::load), beam::typing_limit::load);
        edit->setEnabled(false);
        tab_stops[2 + k] = edit;
    }

    connect(ch, &QCheckBox::toggled, this, [this, ch] { ch1Click(ch); });
    connect(cb, &QComboBox::activated, this, [this, cb] { cb1Change(cb); });
    return tab_stops;
}
