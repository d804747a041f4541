#include "ui/U_Main.h"

#include "model/beam_input.h"
#include "model/program_texts.h"
#include "ui/U_Result.h"
#include "ui/caption.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/find_control.h"
#include "ui/widgets/image.h"
#include "ui/widgets/message_box.h"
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

// A handler ends here: a field that was no whole number ended it, and its error box tells so.
template <class T> void end_handler(QWidget* window, const beam::Result<T>& outcome) {
    if (!outcome)
        show_error(window, from_utf8(outcome.error().why));
}

// The transfer passed: no check refused it and no field ended it.
bool passed(const beam::Result<bool>& transfer) {
    return transfer && *transfer;
}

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
    transfer_controls_ = {this, PageControl1, E_l, RG_Fix, E_i, E_e, L_LL, &kaju};
    PageControl1->setCurrentIndex(0);
    connect_handlers();
    FormCreate(this);
    mark_input_kept();
}

const QImage& TF_Main::template_picture(const QString& name) const {
    return input_transfer::template_picture(this, name);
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

beam::BeamTexts TF_Main::input_texts() const {
    return input_transfer::input_texts(transfer_controls_);
}

void TF_Main::set_input_texts(const beam::BeamTexts& in) {
    E_l->setText(from_utf8(in.span)); // runs E_lChange
    RG_Fix->set_item_index(in.fixed ? 1 : 0);
    RG_FixClick(RG_Fix);
    E_i->setText(from_utf8(in.i));
    E_e->setText(from_utf8(in.e));
    for (std::size_t i = 0; i < kaju.size(); ++i) {
        const TKajuRow& r = kaju[i];
        const beam::LoadTexts& load = in.loads[i];
        r.ch->setChecked(load.enabled);
        ch1Click(r.ch);
        r.cb->setCurrentIndex(beam::code_of(load.type));
        r.ea->setText(from_utf8(load.a));
        r.eb->setText(from_utf8(load.b));
        r.ew->setText(from_utf8(load.w));
    }
    // Choosing a type brings the rows' layouts and pictures up to date through the transfer;
    // the texts are not written back, so that they stay as given.
    end_handler(this, set_window_ka());
}

beam::Result<bool> TF_Main::set_window_ka() {
    return input_transfer::set_window_ka(transfer_controls_, ka);
}

void TF_Main::set_ka_window() {
    input_transfer::set_ka_window(transfer_controls_, ka);
}

void TF_Main::PageControl1Changing(QObject*, bool& AllowChange) {
    const auto transfer = set_window_ka();
    AllowChange = passed(transfer);
    end_handler(this, transfer);
}

void TF_Main::B_Next1Click(QObject*) {
    const auto transfer = set_window_ka();
    if (passed(transfer))
        PageControl1->setCurrentIndex(1);
    end_handler(this, transfer);
}

void TF_Main::B_Next2Click(QObject*) {
    const auto transfer = set_window_ka();
    if (passed(transfer)) {
        set_ka_window();
        PageControl1->setCurrentIndex(2);
    }
    end_handler(this, transfer);
}

// set_ka_window runs after a refused check too, but not after a field that ended the transfer.
void TF_Main::cb1Change(QObject*) {
    const auto transfer = set_window_ka();
    if (transfer)
        set_ka_window();
    end_handler(this, transfer);
}

void TF_Main::ch1Click(QObject* Sender) {
    const TKajuRow& row = kaju[tag_of(Sender)];
    const bool on = qobject_cast<QCheckBox*>(Sender)->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{row.cb, row.ea, row.eb, row.ew})
        control->setEnabled(on);
}

void TF_Main::E_lChange(QObject*) {
    beam::set_span(ka, utf8(E_l->text()));
    set_caption(L_LL, E_l->text());
}

void TF_Main::RG_FixClick(QObject*) {
    Image1->set_picture(template_picture(RG_Fix->item_index() != 0
                                             ? QStringLiteral("Im_beam_kind1")
                                             : QStringLiteral("Im_beam_kind0")));
}

// Each switched-on point or partial load must lie on the beam; the message, then the focus
// in the field that failed.
bool TF_Main::loads_fit_on_beam() {
    const auto fit = beam::check_loads_fit(input_texts(), ka);
    if (fit)
        return true;
    show_message(this, from_utf8(fit.error().why));
    const beam::LoadField field = beam::load_field(fit.error().what);
    const TKajuRow& r = kaju[field.row];
    (field.letter == 'b' ? r.eb : r.ea)->setFocus();
    return false;
}

// The checks, the transfer and the three diagrams; false when a check refused, a failure
// when a field was no whole number.
beam::Result<bool> TF_Main::draw_calculation() {
    if (!loads_fit_on_beam())
        return false;
    const auto transfer = set_window_ka();
    if (!passed(transfer))
        return transfer;
    set_ka_window();
    for (int qmd = 0; qmd < 3; ++qmd)
        if (const auto drawn = draw_qmd(qmd); !drawn)
            return beam::unexpected(drawn.error());
    return true;
}

bool TF_Main::calculate() {
    const auto drawn = draw_calculation();
    end_handler(this, drawn);
    return passed(drawn);
}

void TF_Main::B_Next3Click(QObject*) {
    if (calculate())
        FResult->exec(); // its result is of no interest
}
