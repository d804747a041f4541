#include "tests/ui/expected_result.h"

#include <QLabel>

#include "model/beam_calculation.h"
#include "ui/U_Main.h"
#include "ui/U_Result.h"
#include "ui/qmd_plot.h"
#include "ui/widgets/image.h"
#include "ui/widgets/number_text.h"

namespace {

constexpr int image_width = 569, image_height = 105;

} // namespace

std::string one_line(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n")).toStdString();
}

ExpectedResult expected_result(const TF_Main& w) {
    ExpectedResult r;
    const beam::BeamCalculation calc = beam::calculate_beam(w.input_texts(), decimal_point());
    if (!calc.computed()) {
        r.unusable = "the input gives '" + calc.message + "'";
        return r;
    }
    const std::string point = decimal_point();
    for (int qmd = 0; qmd < 3; ++qmd) {
        r.images[qmd] = QImage(image_width, image_height, QImage::Format_RGB32);
        plot_series(r.images[qmd], calc.series[qmd]);
    }
    for (const beam::ResultItem& item : calc.items)
        r.labels.push_back({std::string(item.label), from_utf8(beam::label_text(item, point))});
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
    for (const ExpectedLabel& label : expected.labels) {
        const QString is = shown.findChild<QLabel*>(QString::fromStdString(label.name))->text();
        if (is != label.text)
            found.push_back(label.name + " reads '" + one_line(is) + "', the model gives '" +
                            one_line(label.text) + "'");
    }
    return found;
}
