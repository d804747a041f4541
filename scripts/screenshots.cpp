// Renders each page of the input window as it is at start, then the load page, the result
// window, the calculation sheet and the member's checks of a sample calculation, at one
// duration and under load combinations, to PNG files in the folder given as the argument.

#include <optional>

#include "sheet/calculation_sheet.h"
#include "sheet/sheet_files.h"
#include "tests/support/load_row.h"
#include "ui/U_Main.h"
#include "ui/U_Result.h"
#include "ui/check_dialog.h"
#include "ui/sheet_actions.h"
#include "ui/startup.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/page_control.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cstdio>

namespace {

bool save(QWidget* window, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (window->grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// What the sheet takes from the dialog: the checks as run and the heading.
struct Checked {
    beam::CheckTexts checks;
    beam::MemberHeading heading;
};

// The checks of the sample as a 90 x 180 timber beam (sugi, ungraded: long-term fb and fs,
// deflection under creep) with a heading, every field set here, whatever the user's settings
// hold. What the sheet takes; nothing if the checks could not be run or saved.
std::optional<Checked> save_checks(const TF_Main& input, const QString& folder) {
    const std::string point = decimal_point();
    beam::SectionTexts section;
    section.shape = beam::SectionShape::rectangle;
    section.b = "90";
    section.h = "180";
    CheckDialog dialog(beam::calculate_beam(input.input_texts(), point), input.input_texts(), point,
                       section);
    const auto decimal = [&point](const char* whole, const char* fraction) {
        return from_utf8(whole + point + fraction);
    };
    dialog.fb->setText(decimal("8", "14"));
    dialog.fs->setText(decimal("0", "66"));
    dialog.span_ratio->setText(QStringLiteral("300"));
    dialog.limit_mm->setText(QStringLiteral("20"));
    dialog.creep->setText(decimal("2", "0"));
    dialog.project->setText(QStringLiteral("○○邸新築工事"));
    dialog.member->setText(QStringLiteral("2階床梁 B1"));
    dialog.designer->setText(QStringLiteral("山田 太郎"));
    dialog.show();
    if (!dialog.run_checks())
        return std::nullopt;
    QApplication::processEvents();
    if (!save(&dialog, folder, QStringLiteral("check_dialog.png")))
        return std::nullopt;
    return Checked{*dialog.checked(), dialog.heading()};
}

// The same beam checked under the combinations of its loads' cases: すぎ 90 × 180 in 多雪区域,
// the uniform load dead, the point load live, the partial one snow, with the beam's own
// weight at 4 kN/m3. Its sheet too; false if either could not be made.
bool save_combinations(const TF_Main& input, SheetActions& actions, const QString& folder) {
    const std::string point = decimal_point();
    const beam::BeamTexts beam = input.input_texts();
    beam::SectionTexts section;
    section.shape = beam::SectionShape::rectangle;
    section.b = "90";
    section.h = "180";
    CheckDialog dialog(beam::calculate_beam(beam, point), beam, point, section);
    dialog.material->setCurrentText(QStringLiteral("すぎ"));
    dialog.fb->clear();
    dialog.fs->clear();
    dialog.span_ratio->setText(QStringLiteral("250"));
    dialog.limit_mm->clear();
    dialog.creep->setText(from_utf8("2" + point + "0"));
    dialog.use_cases->setChecked(true);
    const char* const cases[] = {"G", "P", "S"};
    for (int row = 0; row < 3; ++row)
        dialog.cases[row]->setCurrentIndex(
            dialog.cases[row]->findData(QString::fromLatin1(cases[row])));
    dialog.heavy_snow->setChecked(true);
    dialog.self_weight->setChecked(true);
    dialog.unit_weight->setText(from_utf8("4" + point + "0"));
    dialog.project->setText(QStringLiteral("○○邸新築工事"));
    dialog.member->setText(QStringLiteral("小屋梁 R1"));
    dialog.designer->setText(QStringLiteral("山田 太郎"));
    dialog.show();
    if (!dialog.run_checks())
        return false;
    QApplication::processEvents();
    if (!save(&dialog, folder, QStringLiteral("check_combinations.png")))
        return false;
    CalculationSheet sheet = actions.sheet();
    sheet.set_checks(*dialog.checked());
    sheet.set_heading(dialog.heading());
    const QString path = QDir(folder).filePath(QStringLiteral("calculation_sheet_combinations.png"));
    if (sheet_image(sheet, 100).save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(folder);

    const auto F_Main = create_windows();
    F_Main->show();
    bool ok = true;
    for (int page = 0; page < F_Main->PageControl1->count(); ++page) {
        F_Main->PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        ok = save(F_Main.get(), folder, QStringLiteral("input_page%1.png").arg(page + 1)) && ok;
    }
    // A sample: a uniform load, a point load and a partial uniform load on a pinned beam.
    using beam::LoadType;
    struct {
        LoadType type;
        const char *a, *b, *w;
    } const loads[] = {{LoadType::uniform, "0", "0", "100"},
                       {LoadType::point, "1000", "0", "500"},
                       {LoadType::partial, "1800", "800", "300"}};
    for (int i = 0; i < 3; ++i)
        fill_load_row(F_Main->kaju[i], loads[i].type, QString::fromLatin1(loads[i].a),
                      QString::fromLatin1(loads[i].b), QString::fromLatin1(loads[i].w));
    if (!F_Main->calculate()) {
        std::fprintf(stderr, "the sample calculation was refused\n");
        return 1;
    }
    F_Main->PageControl1->setCurrentIndex(2);
    QApplication::processEvents();
    ok = save(F_Main.get(), folder, QStringLiteral("sample_loads.png")) && ok;
    F_Main->FResult->show();
    QApplication::processEvents();
    ok = save(F_Main->FResult, folder, QStringLiteral("result_window.png")) && ok;
    // The sheet at a screen's resolution, to be shown in the README, with the checks of the
    // dialog's picture.
    const auto checks = save_checks(*F_Main, folder);
    if (!checks)
        ok = false;
    CalculationSheet checked = F_Main->FResult->findChild<SheetActions*>()->sheet();
    if (checks) {
        checked.set_checks(checks->checks);
        checked.set_heading(checks->heading);
    }
    const QString sheet = QDir(folder).filePath(QStringLiteral("calculation_sheet.png"));
    if (!sheet_image(checked, 100).save(sheet)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(sheet));
        ok = false;
    }
    ok = save_combinations(*F_Main, *F_Main->FResult->findChild<SheetActions*>(), folder) && ok;
    return ok ? 0 : 1;
}
