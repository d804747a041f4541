#include "ui/U_Main.h"

#include "model/program_texts.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/find_control.h"
#include "ui/widgets/image.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/page_control.h"
#include "ui/widgets/placed_controls.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/tag.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct TemplateRow {
    Image* TF_Main::*member;
    const char* name;
    int height;
};

constexpr TemplateRow template_rows[] = {
    {&TF_Main::Im_beam_kind0, "Im_beam_kind0", 32},
    {&TF_Main::Im_beam_kind1, "Im_beam_kind1", 32},
    {&TF_Main::IM_ka0, "IM_ka0", 64},
    {&TF_Main::IM_ka1, "IM_ka1", 64},
    {&TF_Main::IM_ka2, "IM_ka2", 64},
    {&TF_Main::IM_ka01, "IM_ka01", 64},
    {&TF_Main::IM_ka11, "IM_ka11", 64},
    {&TF_Main::IM_ka21, "IM_ka21", 64},
};

template <class Control> Control* bound_control(const QWidget* root, const char* prefix, int n) {
    return qobject_cast<Control*>(
        find_control(root, QString::fromLatin1(prefix) + QString::number(n)));
}

} // namespace

TF_Main::TF_Main(QWidget* parent) : QWidget(parent) {
    set_up_form(this, "F_Main", from_utf8(beam::program_text::title));

    // The hidden templates come first; like every picture, each is read when it is first
    // shown or asked for.
    build_templates();
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFocusPolicy(Qt::ClickFocus);
    PageControl1->tabBar()->setFocusPolicy(Qt::ClickFocus);
    PageControl1->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);

    build_page1();
    build_page2();
    build_page3();
    PageControl1->setCurrentIndex(0);
    connect_handlers();
    FormCreate(this);
    mark_input_kept();
}

const QImage& TF_Main::template_picture(const QString& name) const {
    const auto* image = qobject_cast<const Image*>(find_control(this, name));
    Q_ASSERT(image);
    return image->bitmap();
}

void TF_Main::build_templates() {
    // The pictures sit in a static library, whose resources the linker keeps only on call.
    Q_INIT_RESOURCE(pictures);
    for (const TemplateRow& row : template_rows) {
        auto* image = new Image(this);
        image->setObjectName(QString::fromLatin1(row.name));
        image->set_picture_file(QStringLiteral(":/pictures/%1.png").arg(row.name));
        image->resize(512, row.height);
        image->hide();
        this->*row.member = image;
    }
}

void TF_Main::connect_handlers() {
    connect(B_Calc_i1, &QPushButton::clicked, this, [this] { B_Calc_i1Click(B_Calc_i1); });
    connect(B_Calc_i2, &QPushButton::clicked, this, [this] { B_Calc_i2Click(B_Calc_i2); });
    connect(B_Calc_i3, &QPushButton::clicked, this, [this] { B_Calc_i3Click(B_Calc_i3); });
    for (QPushButton* preset : {B_Calc_e1, B_Calc_e2, B_Calc_e3, B_Calc_e4, B_Calc_e5, B_Calc_e6})
        connect(preset, &QPushButton::clicked, this, [this, preset] { B_Calc_e1Click(preset); });
    connect(B_Next1, &QPushButton::clicked, this, [this] { B_Next1Click(B_Next1); });
    connect(B_Next2, &QPushButton::clicked, this, [this] { B_Next2Click(B_Next2); });
    connect(B_Next3, &QPushButton::clicked, this, [this] { B_Next3Click(B_Next3); });
    // The calculation from any page without reaching for the mouse; the button keeps its
    // caption, which has no access key.
    auto* calculate = new QAction(QStringLiteral("計算開始"), this);
    calculate->setObjectName(QStringLiteral("calculate_action"));
    calculate->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(calculate, &QAction::triggered, this, [this] { B_Next3Click(B_Next3); });
    addAction(calculate);
    connect(E_l, &QLineEdit::textChanged, this, [this] { E_lChange(E_l); });
    connect(RG_Fix, &RadioGroup::item_selected, this, [this] { RG_FixClick(RG_Fix); });
    PageControl1->set_changing_handler([this] {
        bool allow = true;
        PageControl1Changing(PageControl1, allow);
        return allow;
    });
}

void TF_Main::FormCreate(QObject*) {
    for (std::size_t i = 0; i < ka.size(); ++i) {
        ka[i].index = static_cast<std::int32_t>(i);
        const int n = static_cast<int>(i) + 1;
        TKajuRow& row = kaju[i];
        row.p = bound_control<QWidget>(this, "p", n);
        // The rest lie on the row's panel: looked up there, not through the whole window.
        row.ch = bound_control<QCheckBox>(row.p, "ch", n);
        row.cb = bound_control<QComboBox>(row.p, "cb", n);
        row.imm = bound_control<Image>(row.p, "imm", n);
        row.la = bound_control<QLabel>(row.p, "la", n);
        row.lb = bound_control<QLabel>(row.p, "lb", n);
        row.lc = bound_control<QLabel>(row.p, "lc", n);
        row.ea = bound_control<DigitEdit>(row.p, "ea", n);
        row.eb = bound_control<DigitEdit>(row.p, "eb", n);
        row.ew = bound_control<DigitEdit>(row.p, "ew", n);
        for (QObject* control : std::initializer_list<QObject*>{
                 row.p, row.ch, row.cb, row.imm, row.la, row.lb, row.lc, row.ea, row.eb, row.ew})
            set_tag(control, static_cast<int>(i));
    }
}

double TF_Main::calc_d_x(double x) const {
    return ::calc_d_x(ka, x);
}
double TF_Main::calc_m_x(double x) const {
    return ::calc_m_x(ka, x);
}
double TF_Main::calc_q_x(double x) const {
    return ::calc_q_x(ka, x);
}
