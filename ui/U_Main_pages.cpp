#include "ui/U_Main.h"

#include "model/field_text.h"
#include "model/input_limits.h"
#include "model/program_texts.h"
#include "model/young_presets.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/image.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/page_control.h"
#include "ui/widgets/placed_controls.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/tag.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <span>

namespace {

constexpr int title_pixels = 21;
const char* const next_caption = "次へ(&N)";
const char* const calc_i_caption = "⇒断面二次モーメント計算";

struct LabelRow {
    QLabel* TF_Main::*member;
    const char* name;
    int left, top;
    std::string_view text;
    int pixels = 0;
    bool bold = false;
};

struct EditRow {
    DigitEdit* TF_Main::*member;
    const char* name;
    QRect place;
    std::string_view text;
    int typing_limit;
    int tab;
    bool decimals = false; // millimetres to the tenth
};

struct ButtonRow {
    QPushButton* TF_Main::*member;
    const char* name;
    QRect place;
    const char* text;
    int tab;
};

// The controls of the six presets of E: the species in the read-only field, its value on
// the button.
struct PresetRow {
    QLineEdit* TF_Main::*field;
    QPushButton* TF_Main::*button;
    const char* field_name;
    const char* button_name;
    int field_tab, button_tab;
};

const LabelRow page1_labels[] = {
    {&TF_Main::Label11, "Label11", 16, 3, "両端ピン構造単純梁の長さ設定", title_pixels, true},
    {&TF_Main::Label1, "Label1", 190, 112, beam::program_text::span},
    {&TF_Main::Label2, "Label2", 333, 112, "mm"},
};

const LabelRow page2_labels[] = {
    {&TF_Main::Label22, "Label22", 20, 3, "断面二次モーメント、ヤング率の設定", title_pixels, true},
    {&TF_Main::Label5, "Label5", 22, 38, "梁巾（Ｂ）"},
    {&TF_Main::Label4, "Label4", 91, 57, "mm"},
    {&TF_Main::Label6, "Label6", 78, 85, "梁成（Ｈ）"},
    {&TF_Main::Label7, "Label7", 127, 112, "mm"},
    {&TF_Main::Label12, "Label12", 78, 149, "直径（D）"},
    {&TF_Main::Label13, "Label13", 127, 171, "mm"},
    {&TF_Main::Label15, "Label15", 142, 210, "Ｂ"},
    {&TF_Main::Label14, "Label14", 208, 210, "mm"},
    {&TF_Main::Label16, "Label16", 3, 234, "Ｈ"},
    {&TF_Main::Label17, "Label17", 3, 280, "mm"},
    {&TF_Main::Label19, "Label19", 164, 291, "t2"},
    {&TF_Main::Label21, "Label21", 233, 291, "mm"},
    {&TF_Main::Label18, "Label18", 115, 318, "t1"},
    {&TF_Main::Label20, "Label20", 184, 318, "mm"},
    {&TF_Main::Label3, "Label3", 476, 149, beam::program_text::moment_of_area},
    {&TF_Main::Label8, "Label8", 647, 171, beam::program_text::moment_of_area_unit},
    {&TF_Main::Label9, "Label9", 476, 437, beam::program_text::young},
    {&TF_Main::Label10, "Label10", 647, 459, beam::program_text::young_unit},
};

namespace limit = beam::typing_limit;

const EditRow page2_edits[] = {
    {&TF_Main::E_b, "E_b", {42, 54, 43, 21}, "90", limit::section, 1, true},
    {&TF_Main::E_h, "E_h", {78, 104, 43, 21}, "180", limit::section, 2, true},
    {&TF_Main::E_D, "E_D", {78, 168, 43, 21}, "180", limit::section, 6, true},
    {&TF_Main::E_b3, "E_b3", {155, 207, 43, 21}, "90", limit::section, 8, true},
    {&TF_Main::E_h3, "E_h3", {3, 253, 43, 21}, "180", limit::section, 9, true},
    {&TF_Main::E_t2, "E_t2", {184, 288, 43, 21}, "10", limit::thickness, 11, true},
    {&TF_Main::E_t1, "E_t1", {135, 315, 43, 21}, "10", limit::thickness, 10, true},
    {&TF_Main::E_i,
     "E_i",
     {476, 168, 165, 21},
     beam::start_text::moment_of_area,
     limit::moment_of_area,
     0},
    {&TF_Main::E_e, "E_e", {476, 456, 165, 21}, beam::start_text::young, limit::young, 4},
};

const ButtonRow page2_buttons[] = {
    {&TF_Main::B_Calc_i1, "B_Calc_i1", {199, 72, 195, 41}, calc_i_caption, 3},
    {&TF_Main::B_Calc_i2, "B_Calc_i2", {199, 148, 195, 41}, calc_i_caption, 5},
    {&TF_Main::B_Calc_i3, "B_Calc_i3", {199, 234, 195, 41}, calc_i_caption, 7},
    {&TF_Main::B_Next2, "B_Next2", {676, 3, 75, 41}, next_caption, 24},
};

// In the order of beam::young_presets.
const PresetRow presets[] = {
    {&TF_Main::Edit1, &TF_Main::B_Calc_e1, "Edit1", "B_Calc_e1", 13, 12},
    {&TF_Main::Edit2, &TF_Main::B_Calc_e2, "Edit2", "B_Calc_e2", 14, 15},
    {&TF_Main::Edit3, &TF_Main::B_Calc_e3, "Edit3", "B_Calc_e3", 17, 16},
    {&TF_Main::Edit4, &TF_Main::B_Calc_e4, "Edit4", "B_Calc_e4", 19, 18},
    {&TF_Main::Edit5, &TF_Main::B_Calc_e5, "Edit5", "B_Calc_e5", 22, 20},
    {&TF_Main::Edit6, &TF_Main::B_Calc_e6, "Edit6", "B_Calc_e6", 23, 21},
};
static_assert(std::size(presets) == beam::young_presets.size());

QWidget* new_page(PageControl* pages, const char* name, const char* caption) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, QString::fromUtf8(caption));
    return page;
}

void place_labels(TF_Main* window, QWidget* parent, std::span<const LabelRow> rows) {
    for (const LabelRow& row : rows)
        window->*row.member = place_label(parent, row.name, row.left, row.top, from_utf8(row.text),
                                          row.pixels, row.bold);
}

} // namespace

void TF_Main::build_page1() {
    TabSheet1 = new_page(PageControl1, "TabSheet1", "長さ設定");

    Image1 = new Image(TabSheet1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(32, 64, 512, 32);
    Image1->set_picture_file(QStringLiteral(":/pictures/Im_beam_kind0.png"));

    place_labels(this, TabSheet1, page1_labels);
    E_l = place_edit(TabSheet1, "E_l", {266, 109, 61, 21}, from_utf8(beam::start_text::span),
                     beam::typing_limit::span);

    RG_Fix = new RadioGroup(
        from_utf8(beam::program_text::support),
        {from_utf8(beam::support_name(false)), from_utf8(beam::support_name(true))}, TabSheet1);
    RG_Fix->setObjectName(QStringLiteral("RG_Fix"));
    RG_Fix->setGeometry(32, 165, 512, 60);
    RG_Fix->set_item_index(0);

    B_Next1 = place_button(TabSheet1, "B_Next1", {675, 3, 75, 41}, QString::fromUtf8(next_caption));
    chain_tab_order({{0, E_l}, {1, B_Next1}, {2, RG_Fix}});
}

void TF_Main::build_page2() {
    TabSheet2 = new_page(PageControl1, "TabSheet2", "断面二次モーメント、ヤング率設定");

    // The figures lie beneath the labels and edits that annotate them.
    Shape1 = new Shape(Shape::Kind::Rectangle, TabSheet2);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(42, 81, 30, 49);
    Shape2 = new Shape(Shape::Kind::Circle, TabSheet2);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(20, 149, 52, 49);
    Shape3 = new Shape(Shape::Kind::HorizontalLine, TabSheet2);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setGeometry(20, 174, 52, 1);
    Image2 = new Image(TabSheet2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(40, 216, 130, 106);
    Image2->set_stretch(true);
    Image2->set_picture_file(QStringLiteral(":/pictures/I_section.png"));

    place_labels(this, TabSheet2, page2_labels);

    std::vector<std::pair<int, QWidget*>> tab_stops;
    for (const EditRow& row : page2_edits) {
        this->*row.member =
            place_edit(TabSheet2, row.name, row.place, from_utf8(row.text), row.typing_limit);
        if (row.decimals)
            (this->*row.member)->take_decimals();
        tab_stops.emplace_back(row.tab, this->*row.member);
    }
    for (const ButtonRow& row : page2_buttons) {
        this->*row.member =
            place_button(TabSheet2, row.name, row.place, QString::fromUtf8(row.text));
        tab_stops.emplace_back(row.tab, this->*row.member);
    }
    for (int k = 0; k < std::ssize(presets); ++k) {
        const PresetRow& row = presets[k];
        const beam::YoungPreset& preset = beam::young_presets[k];
        // Empty at first: a line edit lays out the text it is made with in the application's
        // font, which would load that font's engines and fallbacks for nothing.
        auto* field = new QLineEdit(TabSheet2);
        field->setObjectName(QString::fromLatin1(row.field_name));
        field->setText(from_utf8(preset.species));
        field->setGeometry(8, 365 + 28 * k, 121, 19);
        field->setReadOnly(true);
        field->setFrame(false);
        this->*row.field = field;
        QPushButton* button = place_button(TabSheet2, row.button_name, {135, 362 + 28 * k, 140, 25},
                                           QStringLiteral("⇒ヤング率入力"));
        set_tag(button, preset.kgf_per_cm2);
        this->*row.button = button;
        tab_stops.emplace_back(row.field_tab, field);
        tab_stops.emplace_back(row.button_tab, button);
    }
    chain_tab_order(std::move(tab_stops));
}

void TF_Main::build_page3() {
    TabSheet3 = new_page(PageControl1, "TabSheet3", "荷重設定");
    auto* layout = new QVBoxLayout(TabSheet3);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = place_panel(TabSheet3, "Panel1");
    Panel1->setFixedHeight(49);
    Label34 = place_label(Panel1, "Label34", 20, 3, QStringLiteral("荷重設定"), title_pixels, true);
    Label32 = place_label(Panel1, "Label32", 165, 24, QStringLiteral("梁長Ｌ＝"));
    L_LL = place_label(Panel1, "L_LL", 237, 24, from_utf8(beam::start_text::span));
    Label33 = place_label(Panel1, "Label33", 292, 24, QStringLiteral("mm"));
    B_Next3 = place_button(Panel1, "B_Next3", {675, 2, 94, 41}, QStringLiteral("計算開始(C)"));

    ScrollBox1 = new QScrollArea(TabSheet3);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A container only: Tab goes to the rows' controls, and the box follows the focus.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setWidgetResizable(true);
    // In the box before the rows are built, so that they are laid out in the window's font
    // once, not first in the application's.
    auto* rows = new QWidget;
    ScrollBox1->setWidget(rows);
    std::vector<std::pair<int, QWidget*>> tab_stops;
    for (int n = 1; n <= static_cast<int>(kaju.size()); ++n)
        for (QWidget* stop : build_load_row(rows, n))
            tab_stops.emplace_back(static_cast<int>(tab_stops.size()), stop);
    const QRect used = rows->childrenRect();
    rows->setMinimumSize(used.right() + 1, used.bottom() + 1 + used.top());
    tab_stops.emplace_back(static_cast<int>(tab_stops.size()), B_Next3);
    chain_tab_order(std::move(tab_stops));

    layout->addWidget(Panel1);
    layout->addWidget(ScrollBox1, 1);
}
