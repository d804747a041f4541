#include "ui/U_Result.h"

#include "model/program_texts.h"
#include "ui/widgets/image.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/placed_controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int result_title_pixels = 16;

struct ResultLabel {
    QLabel* TFResult::*member;
    const char* name;
    int left, top;
    std::string_view caption;
    bool title = false;
};

struct ImageRow {
    Image* TFResult::*member;
    const char* name;
    int top;
};

// From top to bottom; the value labels keep these captions until the first drawing.
const ResultLabel result_labels[] = {
    {&TFResult::Label3, "Label3", 18, 16, beam::program_text::diagrams[0].title, true},
    {&TFResult::LA_r1, "LA_r1", 593, 38, "R1="},
    {&TFResult::LA_r2, "LA_r2", 593, 57, "R2="},
    {&TFResult::LA_Qmax, "LA_Qmax", 593, 76, "Qmax="},
    {&TFResult::LA_Qmin, "LA_Qmin", 593, 108, "Qmin="},
    {&TFResult::Label37, "Label37", 18, 149, beam::program_text::diagrams[0].left_mark},
    {&TFResult::Label38, "Label38", 578, 149, beam::program_text::diagrams[0].right_mark},
    {&TFResult::Label36, "Label36", 18, 168, beam::program_text::x_axis},
    {&TFResult::Label4, "Label4", 18, 213, beam::program_text::diagrams[1].title, true},
    {&TFResult::LA_m1, "LA_m1", 593, 235, "M1="},
    {&TFResult::LA_m2, "LA_m2", 593, 254, "M2="},
    {&TFResult::LA_Mmax, "LA_Mmax", 593, 278, "Mmax="},
    {&TFResult::Label39, "Label39", 18, 346, beam::program_text::diagrams[1].left_mark},
    {&TFResult::Label40, "Label40", 578, 346, beam::program_text::diagrams[1].right_mark},
    {&TFResult::Label1, "Label1", 18, 365, beam::program_text::x_axis},
    {&TFResult::Label5, "Label5", 18, 406, beam::program_text::diagrams[2].title, true},
    {&TFResult::LA_Dmax, "LA_Dmax", 593, 428, "δmax="},
    {&TFResult::Label2, "Label2", 18, 539, beam::program_text::x_axis},
};

const ImageRow image_rows[] = {
    {&TFResult::IM_Calc1, "IM_Calc1", 38},
    {&TFResult::IM_Calc2, "IM_Calc2", 235},
    {&TFResult::IM_Calc3, "IM_Calc3", 428},
};

} // namespace

TFResult::TFResult(QWidget* parent) : QDialog(parent) {
    set_up_form(this, "FResult", QStringLiteral("単純梁計算結果"));

    // The panel alone grows with the window; what lies on it keeps its place.
    Panel1 = place_panel(this, "Panel1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    B_Close = place_button(Panel1, "B_Close", {664, 0, 121, 32}, QStringLiteral("閉じる(&C)"));
    for (const ImageRow& row : image_rows) {
        auto* image = new Image(Panel1);
        image->setObjectName(row.name);
        image->setGeometry(18, row.top, 569, 105);
        this->*row.member = image;
    }
    for (const ResultLabel& row : result_labels)
        this->*row.member = place_label(Panel1, row.name, row.left, row.top, from_utf8(row.caption),
                                        row.title ? result_title_pixels : 0, row.title);
    connect(B_Close, &QPushButton::clicked, this, [this] { B_CloseClick(B_Close); });
    B_Close->setFocus();
}

void TFResult::B_CloseClick(QObject*) {
    close();
}
