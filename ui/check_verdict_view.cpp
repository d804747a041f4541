#include "ui/check_verdict_view.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "ui/material_fields.h"
#include "ui/widgets/number_text.h"

namespace {

// Dark enough to read on paper in black and white; the text says OK or NG anyway.
const QString ok_style = QStringLiteral("color: #006400; font-weight: bold;");
const QString ng_style = QStringLiteral("color: #b00000; font-weight: bold;");
// A caution, not a verdict: dark orange on a pale ground, readable in black and white.
const QString warning_style =
    QStringLiteral("color: #8a4b00; background: #fff4e0; border: 1px solid #e0b070; "
                   "padding: 4px;");

const QString no_figure = QStringLiteral("－");

QLabel* named_label(const char* name, const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QString shear_row_name(beam::SectionShape shape) {
    return QStringLiteral("せん断　") + from_utf8(beam::shear_formula(shape));
}

} // namespace

CheckVerdictView::CheckVerdictView(const beam::BeamCalculation& calculation, std::string point)
    : QGroupBox(QStringLiteral("検定結果")), calculation_(calculation), point_(std::move(point)) {
    auto* layout = new QVBoxLayout(this);
    forces_ = named_label("forces");
    section_figures_ = named_label("section_figures");
    layout->addWidget(forces_);
    layout->addWidget(section_figures_);
    allowable_derivation = named_label("allowable_derivation");
    layout->addWidget(allowable_derivation);
    layout->addLayout(build_rows());

    section_warning = named_label("section_warning");
    section_warning->setWordWrap(true);
    layout->addWidget(section_warning);

    verdict = named_label("verdict");
    QFont big = verdict->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    verdict->setFont(big);
    verdict->setAlignment(Qt::AlignCenter);
    layout->addWidget(verdict);
}

QGridLayout* CheckVerdictView::build_rows() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    const QString heads[] = {QString(), QStringLiteral("値"), QStringLiteral("許容値"),
                             QStringLiteral("比"), QStringLiteral("判定")};
    for (int column = 0; column < 5; ++column) {
        auto* head = new QLabel(heads[column]);
        head->setAlignment(column == 0 ? Qt::AlignLeft : Qt::AlignCenter);
        grid->addWidget(head, 0, column);
    }
    bending_ = add_check_row(grid, 1, "bending",
                             QStringLiteral("曲げ　") + from_utf8(beam::bending_formula));
    shear_ = add_check_row(grid, 2, "shear", shear_row_name(beam::SectionShape::typed));
    deflection_ = add_check_row(grid, 3, "deflection", QStringLiteral("たわみ　α·δ"));
    return grid;
}

CheckVerdictView::CheckRow CheckVerdictView::add_check_row(QGridLayout* grid, int row,
                                                           const char* key, const QString& name) {
    const auto cell = [&](const char* part, int column) {
        QLabel* label = named_label((std::string(key) + '_' + part).c_str());
        label->setAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                        : Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, column);
        return label;
    };
    CheckRow r{cell("name", 0), cell("value", 1), cell("limit", 2), cell("ratio", 3),
               cell("verdict", 4)};
    r.name->setText(name);
    r.verdict->setAlignment(Qt::AlignCenter);
    // Room for the figures from the start, so that the dialog does not jump when they come.
    const QFontMetrics metrics = r.value->fontMetrics();
    for (QLabel* figure : {r.value, r.limit})
        figure->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00000.00 N/mm²")));
    r.ratio->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("000.00")));
    return r;
}

void CheckVerdictView::clear_figures(beam::SectionShape shape) {
    shear_.name->setText(shear_row_name(shape));
    forces_->setText(QStringLiteral("「検定」で計算します"));
    section_figures_->setText(QString());
    for (const CheckRow* row : {&bending_, &shear_, &deflection_}) {
        for (QLabel* label : {row->value, row->limit, row->ratio, row->verdict})
            label->setText(no_figure);
        row->verdict->setStyleSheet(QString());
    }
    verdict->setText(QStringLiteral("判定 %1").arg(no_figure));
    verdict->setStyleSheet(QString());
    section_warning->clear();
    section_warning->setStyleSheet(QString());
    section_warning->hide();
    allowable_derivation->clear();
    allowable_derivation->hide();
}

void CheckVerdictView::show_material(const beam::Member& member) {
    const QString told = material_fields::derivation_text(member);
    allowable_derivation->setText(told);
    allowable_derivation->setVisible(!told.isEmpty());
}

void CheckVerdictView::show_figures(const beam::MemberCheck& check) {
    const auto figure = [this](double v) { return from_utf8(beam::check_value_text(v, point_)); };
    const beam::CheckResult& r = check.result;
    forces_->setText(QStringLiteral("M = %1 kN·m　Q = %2 kN　δ = %3 mm")
                         .arg(figure(r.moment_knm), figure(r.shear_kn),
                              figure(beam::member_forces(calculation_).deflection)));
    section_figures_->setText(QStringLiteral("Z = %1 mm³　A = %2 mm²")
                                  .arg(figure(check.section.z), figure(check.section.a)));
    show_check(bending_, r.bending, QStringLiteral("N/mm²"));
    show_check(shear_, r.shear, QStringLiteral("N/mm²"));
    show_check(deflection_, r.deflection, QStringLiteral("mm"));
    verdict->setText(QStringLiteral("判定 %1").arg(from_utf8(beam::verdict_text(r.ok()))));
    verdict->setStyleSheet(r.ok() ? ok_style : ng_style);
    const QString told = from_utf8(beam::i_mismatch(check, point_, "\n"));
    section_warning->setText(told);
    section_warning->setStyleSheet(told.isEmpty() ? QString() : warning_style);
    section_warning->setVisible(!told.isEmpty());
}

void CheckVerdictView::show_check(const CheckRow& row, const beam::Check& check,
                                  const QString& unit) {
    const auto figure = [&](double v) {
        return from_utf8(beam::check_value_text(v, point_)) + u' ' + unit;
    };
    row.value->setText(figure(check.value));
    row.limit->setText(figure(check.limit));
    row.ratio->setText(from_utf8(beam::check_ratio_text(check.ratio, point_)));
    row.verdict->setText(from_utf8(beam::verdict_text(check.ok())));
    row.verdict->setStyleSheet(check.ok() ? ok_style : ng_style);
}
