/*
 * Shows the results of the checks as lines of text, a grid of three rows, a table of combinations
 * and an overall verdict. The constructor builds the widgets once and leaves the figures empty;
 * clear_figures puts in the dashes and the row names, and show_figures fills in one check. For
 * combinations, show_combinations then replaces or extends part of what show_figures wrote, so it
 * has to run after it. The view holds a reference to the calculation, which must outlive it.
 * Numbers go through the same formatting functions with point_, so that they look alike
 * throughout.
 */
#include "ui/check_verdict_view.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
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

// show_combinations adds a suffix to this name in the label, and clear_figures puts the plain name
// back.
const QString deflection_row_name = QStringLiteral("たわみ　α·δ");
// The governing combination's mark, in its row and before its name above the rows.
// As the sheet marks it.
const QString governing_mark = QStringLiteral("◎");

// The formula depends on the shape, so the row's name has to be set again when the shape changes.
QString shear_row_name(beam::SectionShape shape) {
    return QStringLiteral("せん断　") + from_utf8(beam::shear_formula(shape));
}

} // namespace

CheckVerdictView::CheckVerdictView(const beam::BeamCalculation& calculation, std::string point)
    : QGroupBox(QStringLiteral("検定結果")), calculation_(calculation), point_(std::move(point)) {
    // The order in which widgets are added below is their order from top to bottom.
    auto* layout = new QVBoxLayout(this);
    forces_ = named_label("forces");
    section_figures_ = named_label("section_figures");
    layout->addWidget(forces_);
    layout->addWidget(section_figures_);
    allowable_derivation = named_label("allowable_derivation");
    layout->addWidget(allowable_derivation);
    layout->addWidget(build_combination_table());
    layout->addLayout(build_rows());

    section_warning = named_label("section_warning");
    section_warning->setWordWrap(true);
    layout->addWidget(section_warning);

    verdict = named_label("verdict");
    QFont big = verdict->font();
    // Scales the label's own font, so the verdict follows the application's size: 10 points become
    // 15.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    verdict->setFont(big);
    verdict->setAlignment(Qt::AlignCenter);
    layout->addWidget(verdict);
}

QTableWidget* CheckVerdictView::build_combination_table() {
    // Starts without rows. The seven columns have to match the headings here and the cells that
    // show_combination_row writes.
    combination_table = new QTableWidget(0, 7);
    combination_table->setObjectName(QStringLiteral("combination_table"));
    combination_table->setHorizontalHeaderLabels(
        {QStringLiteral("組合せ"), QStringLiteral("荷重"), QStringLiteral("M (kN·m)"),
         QStringLiteral("Q (kN)"), QStringLiteral("σb/fb"), QStringLiteral("τ/fs"),
         QStringLiteral("判定")});
    combination_table->verticalHeader()->hide();
    // The table is for reading only: nothing can be selected and it takes no keyboard focus.
    combination_table->setSelectionMode(QAbstractItemView::NoSelection);
    combination_table->setFocusPolicy(Qt::NoFocus);
    // The figures keep their width; the loads' column takes what is left.
    combination_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    combination_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Stays hidden until show_combinations has rows for it.
    combination_table->hide();
    return combination_table;
}

QGridLayout* CheckVerdictView::build_rows() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    const QString heads[] = {QString(), QStringLiteral("値"), QStringLiteral("許容値"),
                             QStringLiteral("比"), QStringLiteral("判定")};
    // The heads take grid row 0; the checks follow in rows 1 to 3, with the same five columns.
    for (int column = 0; column < 5; ++column) {
        auto* head = new QLabel(heads[column]);
        head->setAlignment(column == 0 ? Qt::AlignLeft : Qt::AlignCenter);
        grid->addWidget(head, 0, column);
    }
    bending_ = add_check_row(grid, 1, "bending",
                             QStringLiteral("曲げ　") + from_utf8(beam::bending_formula));
    // A first name for the row; clear_figures replaces it with the formula of the shape at hand.
    shear_ = add_check_row(grid, 2, "shear", shear_row_name(beam::SectionShape::typed));
    deflection_ = add_check_row(grid, 3, "deflection", deflection_row_name);
    return grid;
}

CheckVerdictView::CheckRow CheckVerdictView::add_check_row(QGridLayout* grid, int row,
                                                           const char* key, const QString& name) {
    const auto cell = [&](const char* part, int column) {
        // The object name joins key and part, such as "bending_value". The temporary string lasts
        // until named_label returns, and that has copied it into a QString by then.
        QLabel* label = named_label((std::string(key) + '_' + part).c_str());
        label->setAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                        : Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, column);
        return label;
    };
    // The braces fill CheckRow in the order its members are declared, so the columns 0 to 4 must
    // follow name, value, limit, ratio, verdict.
    CheckRow r{cell("name", 0), cell("value", 1), cell("limit", 2), cell("ratio", 3),
               cell("verdict", 4)};
    r.name->setText(name);
    // Replaces the right alignment that cell gives to columns after the first.
    r.verdict->setAlignment(Qt::AlignCenter);
    // Room for the figures from the start, so that the dialog does not jump when they come.
    const QFontMetrics metrics = r.value->fontMetrics();
    // The width is measured on sample texts in the label's own font, so it holds for other font
    // sizes too. Being a minimum, it still lets a longer figure widen its column.
    for (QLabel* figure : {r.value, r.limit})
        figure->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00000.00 N/mm²")));
    r.ratio->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("000.00")));
    return r;
}

void CheckVerdictView::clear_figures(beam::SectionShape shape) {
    // show_figures does not set the names of the rows, so a change of shape reaches the shear row
    // only through here.
    shear_.name->setText(shear_row_name(shape));
    deflection_.name->setText(deflection_row_name);
    // Dropping the rows deletes their items, so no old combination can show up when the table is
    // next used.
    combination_table->setRowCount(0);
    combination_table->hide();
    forces_->setText(QStringLiteral("「検定」で計算します"));
    section_figures_->setText(QString());
    for (const CheckRow* row : {&bending_, &shear_, &deflection_}) {
        for (QLabel* label : {row->value, row->limit, row->ratio, row->verdict})
            label->setText(no_figure);
        // The colours have to go with the texts, or a dash would keep the green or red of the last
        // verdict.
        row->verdict->setStyleSheet(QString());
    }
    verdict->setText(QStringLiteral("判定 %1").arg(no_figure));
    verdict->setStyleSheet(QString());
    section_warning->clear();
    // The style carries a border and a ground, so it is taken off along with the text.
    section_warning->setStyleSheet(QString());
    section_warning->hide();
    allowable_derivation->clear();
    allowable_derivation->hide();
}

// An empty derivation hides the label, which then takes no room in the layout. show_combinations
// writes to the same label.
void CheckVerdictView::show_material(const beam::Member& member) {
    const QString told = material_fields::derivation_text(member);
    allowable_derivation->setText(told);
    allowable_derivation->setVisible(!told.isEmpty());
}

void CheckVerdictView::show_figures(const beam::MemberCheck& check) {
    const beam::CheckResult& r = check.result;
    // M and Q come from the check's result, but δ is taken from the calculation itself; the
    // deflection row below shows the value that was checked, under the name α·δ.
    forces_->setText(QStringLiteral("M = %1 kN·m　Q = %2 kN　δ = %3 mm")
                         .arg(figure(r.moment_knm), figure(r.shear_kn),
                              figure(beam::member_forces(calculation_).deflection)));
    section_figures_->setText(QStringLiteral("Z = %1 mm³　A = %2 mm²")
                                  .arg(figure(check.section.z), figure(check.section.a)));
    show_check(bending_, r.bending, QStringLiteral("N/mm²"));
    show_check(shear_, r.shear, QStringLiteral("N/mm²"));
    show_check(deflection_, r.deflection, QStringLiteral("mm"));
    // This is the verdict for a single check; show_combinations overwrites it with the one for the
    // whole set.
    verdict->setText(QStringLiteral("判定 %1").arg(from_utf8(beam::verdict_text(r.ok()))));
    verdict->setStyleSheet(r.ok() ? ok_style : ng_style);
    // An empty text means there is nothing to warn of, and the label is then stripped of its style
    // and hidden.
    const QString told = from_utf8(beam::i_mismatch(check, point_, "\n"));
    section_warning->setText(told);
    section_warning->setStyleSheet(told.isEmpty() ? QString() : warning_style);
    section_warning->setVisible(!told.isEmpty());
}

void CheckVerdictView::show_check(const CheckRow& row, const beam::Check& check,
                                  const QString& unit) {
    row.value->setText(figure(check.value) + u' ' + unit);
    row.limit->setText(figure(check.limit) + u' ' + unit);
    row.ratio->setText(from_utf8(beam::check_ratio_text(check.ratio, point_)));
    // The verdict comes from the check itself, not from the ratio as written, so rounding in the
    // text cannot change it.
    row.verdict->setText(from_utf8(beam::verdict_text(check.ok())));
    row.verdict->setStyleSheet(check.ok() ? ok_style : ng_style);
}

QString CheckVerdictView::figure(double v) const {
    return from_utf8(beam::check_value_text(v, point_));
}

QString CheckVerdictView::stress_over_limit(const char* value, const char* limit,
                                           const beam::Check& check) const {
    // The names arrive as UTF-8 because of the Greek letters. Passing the four texts in one arg
    // call fills the places in a single pass, so a text that held a percent sign would not be
    // taken for a place.
    return QStringLiteral("%1 = %2 N/mm² / %3 = %4 N/mm²")
        .arg(QString::fromUtf8(value), figure(check.value), QString::fromUtf8(limit),
             figure(check.limit));
}

// One row of the table of combinations; the governing one marked and in bold.
void CheckVerdictView::show_combination_row(int row, const beam::CombinationCheck& c,
                                            bool governs) {
    const auto ratio = [this](double v) { return from_utf8(beam::check_ratio_text(v, point_)); };
    const beam::CheckResult& r = c.result;
    // Deflection has no part in a row's verdict: it is checked once for the whole set, and
    // show_combinations puts it in its own row.
    const bool ok = r.bending.ok() && r.shear.ok();
    // The cells follow the table's headings from left to right, seven in number like the loop
    // below.
    const QString cells[] = {
        (governs ? governing_mark : QString()) +
            from_utf8(beam::duration_name(c.combination.duration)),
        from_utf8(c.combination.loads), figure(r.moment_knm), figure(r.shear_kn),
        ratio(r.bending.ratio), ratio(r.shear.ratio), from_utf8(beam::verdict_text(ok))};
    for (int column = 0; column < 7; ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        // Enabled and nothing else: leaving out the editable flag keeps a double click from
        // opening an editor.
        item->setFlags(Qt::ItemIsEnabled);
        // Columns 0 and 1 hold text and go left, 2 to 5 hold figures and go right, and 6, the
        // verdict, is centred.
        item->setTextAlignment(column < 2   ? Qt::AlignLeft | Qt::AlignVCenter
                               : column < 6 ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignCenter);
        QFont font = item->font();
        font.setBold(governs);
        item->setFont(font);
        // The ratio's tooltip shows the two stresses it comes from, as the table has no columns
        // for them.
        if (column == 4)
            item->setToolTip(stress_over_limit("σb", "fb", r.bending));
        if (column == 5)
            item->setToolTip(stress_over_limit("τ", "fs", r.shear));
        // The same green and red as in ok_style and ng_style, given as QColor because table items
        // take no style sheet; change them together.
        if (column == 6)
            item->setForeground(ok ? QColor(0x00, 0x64, 0x00) : QColor(0xb0, 0x00, 0x00));
        // The table takes ownership of the item and deletes the one it replaces.
        combination_table->setItem(row, column, item);
    }
}

// Needs at least one combination, with governing a valid index into the list, since that entry is
// read below without a test.
void CheckVerdictView::show_combinations(const beam::CombinedChecks& checks, double self_weight) {
    combination_table->setRowCount(int(checks.combinations.size()));
    for (std::size_t k = 0; k < checks.combinations.size(); ++k)
        show_combination_row(int(k), checks.combinations[k], k == checks.governing);
    // Makes the table exactly as tall as its content, so that it needs no vertical scroll bar. The
    // hidden vertical header still knows the sum of the row heights: a heading of 24, three rows
    // of 30 and a frame of 1 give 24 + 90 + 2 = 116 pixels.
    combination_table->setFixedHeight(combination_table->horizontalHeader()->height() +
                                      combination_table->verticalHeader()->length() +
                                      2 * combination_table->frameWidth());
    combination_table->show();
    const beam::CombinationCheck& governing = checks.combinations[checks.governing];
    // Replaces the line show_figures wrote; δ drops out of it, as the deflection is not the
    // governing combination's.
    forces_->setText(QStringLiteral("%1比が最大の組合せ %2　M = %3 kN·m　Q = %4 kN")
                         .arg(governing_mark, from_utf8(beam::combination_name(governing.combination)),
                              figure(governing.result.moment_knm),
                              figure(governing.result.shear_kn)));
    // Adds to the text already there, so show_figures must have written it afresh; calling this
    // twice in a row would show the self-weight twice. A weight of zero is not mentioned.
    if (self_weight > 0)
        section_figures_->setText(section_figures_->text() +
                                  QStringLiteral("　自重 = %1 kgf/m").arg(figure(self_weight)));
    // Each combination's fb and fs, had for its own duration.
    QStringList derivations;
    // One line for each combination, in the order of the table's rows.
    for (const beam::CombinationCheck& c : checks.combinations)
        derivations << QStringLiteral("%1: %2　%3")
                           .arg(from_utf8(beam::duration_name(c.combination.duration)),
                                from_utf8(c.fb_text), from_utf8(c.fs_text));
    // Takes the place of the single derivation that show_material may have put here.
    allowable_derivation->setText(derivations.join(u'\n'));
    allowable_derivation->show();
    deflection_.name->setText(deflection_row_name + QStringLiteral("（G+P）"));
    // Overwrites only the deflection row; bending and shear keep the governing combination's
    // figures from show_figures.
    show_check(deflection_, checks.deflection, QStringLiteral("mm"));
    // The verdict of the whole set, which replaces the one show_figures gave for a single
    // combination.
    verdict->setText(QStringLiteral("判定 %1").arg(from_utf8(beam::verdict_text(checks.ok()))));
    verdict->setStyleSheet(checks.ok() ? ok_style : ng_style);
}
