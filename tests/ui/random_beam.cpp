#include "tests/ui/random_beam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "model/load_type.h"
#include "tests/support/load_row.h"
#include "ui/U_Main.h"
#include "ui/U_Result.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/radio_group.h"

Beam random_beam(std::mt19937& rng) {
    const auto whole = [&rng](int lo, int hi) {
        return std::uniform_int_distribution(lo, hi)(rng);
    };
    Beam beam;
    beam.span = whole(0, 4) == 0 ? whole(2, 30) : whole(2, 9999);
    beam.fixed = whole(0, 1) == 1;
    beam.I = whole(0, 3) == 0 ? QStringLiteral("66666666.6666667")
                              : QString::number(whole(101, 99999999));
    beam.E = QString::number(whole(0, 9) == 0 ? whole(50, 150) : whole(101, 2100000));
    const int count = whole(0, 10);
    for (int n = 0; n < count; ++n) {
        // Now and then a load that does not lie on the beam.
        const int reach = whole(0, 5) == 0 ? beam.span + 10 : beam.span;
        const int a = whole(0, reach);
        beam.loads.push_back({whole(0, 2), a, whole(0, std::max(0, reach - a)), whole(0, 9999)});
    }
    return beam;
}

std::string csv_row(const Beam& beam) {
    static const char* const words[] = {"uniform", "point", "partial"};
    std::string row = "b," + std::to_string(beam.span) + (beam.fixed ? ",fix," : ",pin,") +
                      beam.I.toStdString() + "," + beam.E.toStdString();
    for (std::size_t n = 0; n < 10; ++n) {
        if (n < beam.loads.size()) {
            const Beam::Load& l = beam.loads[n];
            row += std::string(",") + words[l.type] + "," + std::to_string(l.a) + "," +
                   std::to_string(l.b) + "," + std::to_string(l.w);
        } else {
            row += ",,,,";
        }
    }
    return row;
}

bool rows_as_typed(const TF_Main& w, const Beam& beam) {
    for (std::size_t n = 0; n < beam.loads.size(); ++n) {
        const Beam::Load& l = beam.loads[n];
        const TKajuRow& row = w.kaju[n];
        if (!row.ch->isChecked() ||
            row.cb->currentIndex() != beam::code_of(beam::load_type_of(l.type)) ||
            row.ea->text() != QString::number(l.a) || row.eb->text() != QString::number(l.b) ||
            row.ew->text() != QString::number(l.w))
            return false;
    }
    return true;
}

void type_loads(TF_Main& window, const Beam& beam) {
    const auto number = [](int v) { return QString::number(v); };
    for (std::size_t n = 0; n < beam.loads.size(); ++n)
        fill_load_row(window.kaju[n], beam::load_type_of(beam.loads[n].type), {}, {}, {});
    for (std::size_t n = 0; n < beam.loads.size(); ++n) {
        const Beam::Load& l = beam.loads[n];
        const TKajuRow& row = window.kaju[n];
        row.ea->setText(number(l.a));
        row.eb->setText(number(l.b));
        row.ew->setText(number(l.w));
    }
}

void type_beam(TF_Main& window, const Beam& beam) {
    window.E_l->setText(QString::number(beam.span));
    window.RG_Fix->set_item_index(beam.fixed ? 1 : 0);
    window.E_i->setText(beam.I);
    window.E_e->setText(beam.E);
}

QStringList shown_figures(const TFResult& result) {
    const char* const labels[] = {"LA_r1", "LA_r2", "LA_Qmax", "LA_Qmin",
                                  "LA_m1", "LA_m2", "LA_Mmax", "LA_Dmax"};
    const QRegularExpression number(QStringLiteral("-?[0-9]+\\.[0-9]+"));
    QStringList shown;
    for (const char* name : labels)
        for (const auto& match :
             number.globalMatch(result.findChild<QLabel*>(QLatin1String(name))->text()))
            shown << match.captured();
    return shown;
}
