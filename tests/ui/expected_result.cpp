#include "expected_result.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "U_Main.h"
#include "U_Result.h"
#include "digit_edit.h"
#include "image.h"
#include "number_text.h"
#include "qmd_series.h"
#include "radio_group.h"

namespace {

constexpr int image_width = 569, image_height = 105;

std::string text_of(const QLineEdit* edit) {
    return edit->objectName().toStdString() + " '" + edit->text().toStdString() + "'";
}

} // namespace

std::string one_line(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n")).toStdString();
}

ExpectedResult expected_result(const TF_Main& w) {
    ExpectedResult r;
    const int span = lenient_int(w.E_l->text(), 0);
    const auto I = real_number(w.E_i->text());
    const auto E = real_number(w.E_e->text());
    if (span < 2)
        r.unusable = "no span of at least 2 in " + text_of(w.E_l);
    else if (!I || !(*I > 100))
        r.unusable = "no I above 100 in " + text_of(w.E_i);
    else if (!E || !(*E > 100))
        r.unusable = "no E above 100 in " + text_of(w.E_e);
    if (!r.unusable.empty())
        return r;

    TKaSlots ka;
    for (int i = 0; i < 10; ++i) {
        TKa& slot = ka[i];
        const TKajuRow& row = w.kaju[i];
        slot.setflen(span);
        slot.fisfix = w.RG_Fix->itemIndex() == 1;
        slot.fi = *I;
        slot.fe = *E / 10 / 10;
        slot.fenabled = row.ch->isChecked();
        slot.fkatype = row.cb->currentIndex();
        try {
            slot.setfleft(strict_int(row.ea->text()));
            slot.setfwidth(strict_int(row.eb->text()));
            slot.setfweight(strict_int(row.ew->text()));
        } catch (const ConversionError& e) {
            r.unusable = "row " + std::to_string(i + 1) + " holds '" + e.text().toStdString() +
                         "', no whole number";
            return r;
        }
    }
    for (int qmd = 0; qmd < 3; ++qmd) {
        const TQmdSeries series = sample_qmd(ka, qmd, span);
        r.images[qmd] = QImage(image_width, image_height, QImage::Format_RGB32);
        plot_series(r.images[qmd], series);
        for (ResultLabel& label : result_labels(qmd, series))
            r.labels.push_back(std::move(label));
    }
    return r;
}

std::vector<std::string> result_differences(const TFResult& shown, const ExpectedResult& expected) {
    if (!expected.unusable.empty())
        return {"a result was shown, but " + expected.unusable};
    std::vector<std::string> found;
    const Image* images[] = {shown.IM_Calc1, shown.IM_Calc2, shown.IM_Calc3};
    for (int qmd = 0; qmd < 3; ++qmd) {
        const QImage& is = images[qmd]->bitmap();
        const QImage& want = expected.images[qmd];
        const std::string name = images[qmd]->objectName().toStdString();
        if (is.size() != want.size()) {
            found.push_back(name + " is " + std::to_string(is.width()) + " x " +
                            std::to_string(is.height()));
            continue;
        }
        int differing = 0;
        QPoint first;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                if (is.pixel(x, y) != want.pixel(x, y) && differing++ == 0)
                    first = {x, y};
        if (differing > 0)
            found.push_back(name + ": " + std::to_string(differing) + " pixels differ, first at " +
                            std::to_string(first.x()) + "," + std::to_string(first.y()));
    }
    for (const ResultLabel& label : expected.labels) {
        const QString is = shown.findChild<QLabel*>(label.name)->text();
        if (is != label.text)
            found.push_back(std::string(label.name) + " reads '" + one_line(is) +
                            "', the model gives '" + one_line(label.text) + "'");
    }
    return found;
}
