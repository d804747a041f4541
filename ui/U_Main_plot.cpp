#include "ui/U_Main.h"

#include <QImage>
#include <QLabel>

#include "model/qmd_series.h"
#include "model/result_items.h"
#include "ui/U_Result.h"
#include "ui/caption.h"
#include "ui/qmd_plot.h"
#include "ui/widgets/image.h"
#include "ui/widgets/number_text.h"

// Draws diagram qmd (0 shear, 1 moment, 2 deflection) into its image of the hidden result
// window and writes its labels. The span is read back from the span label, strictly: a
// caption that is no whole number fails before anything is drawn.
beam::Result<void> TF_Main::draw_qmd(int qmd) {
    if (qmd < 0 || qmd > 2)
        return {};
    const auto q = static_cast<beam::Quantity>(qmd);
    Image* const image = std::array{FResult->IM_Calc1, FResult->IM_Calc2, FResult->IM_Calc3}[qmd];
    const beam::Result<int> read = strict_int(L_LL->text());
    if (!read)
        return beam::unexpected(read.error());
    const int span = *read;

    QImage& bitmap = image->bitmap();
    if (bitmap.size() != image->size())
        bitmap = QImage(image->size(), QImage::Format_RGB32);
    const TQmdSeries series = sample_qmd(ka, q, span);
    plot_series(bitmap, series);
    image->update();

    const std::string point = decimal_point();
    for (const beam::ResultItem& item : beam::result_items(q, series))
        set_caption(FResult->findChild<QLabel*>(from_utf8(item.label)),
                    from_utf8(beam::label_text(item, point)));
    return {};
}
