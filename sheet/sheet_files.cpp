#include "sheet/sheet_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "files/output_file.h"
#include "files/output_target.h"
#include "model/program_texts.h"
#include "sheet/calculation_sheet.h"

namespace {

QString program_title() {
    const std::string_view title = beam::program_text::title;
    return QString::fromUtf8(title.data(), qsizetype(title.size()));
}

constexpr int pdf_dpi = 300, png_dpi = 300;
constexpr double mm_per_inch = 25.4;

QByteArray pdf_bytes(const CalculationSheet& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(program_title());
    pdf.setTitle(program_title());
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    pdf.setResolution(pdf_dpi);
    QPainter painter(&pdf);
    sheet.paint(painter, pdf_dpi);
    painter.end();
    return bytes;
}

QByteArray svg_bytes(const CalculationSheet& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setTitle(program_title());
    // One unit a tenth of a millimetre.
    svg.setResolution(254);
    svg.setSize(QSize(int(CalculationSheet::width_mm * 10), int(CalculationSheet::height_mm * 10)));
    svg.setViewBox(QRect(QPoint(0, 0), svg.size()));
    QPainter painter(&svg);
    sheet.paint(painter, svg.resolution());
    painter.end();
    return bytes;
}

} // namespace

std::optional<SheetFormat> sheet_format(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return SheetFormat::pdf;
    if (suffix == u"png")
        return SheetFormat::png;
    if (suffix == u"svg")
        return SheetFormat::svg;
    if (suffix == u"txt")
        return SheetFormat::text;
    return std::nullopt;
}

QImage sheet_image(const CalculationSheet& sheet, int dpi) {
    const double dots_per_mm = dpi / mm_per_inch;
    QImage image(qRound(CalculationSheet::width_mm * dots_per_mm),
                 qRound(CalculationSheet::height_mm * dots_per_mm), QImage::Format_RGB32);
    const int dots_per_metre = qRound(dots_per_mm * 1000);
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(Qt::white);
    QPainter painter(&image);
    sheet.paint(painter, dpi);
    return image;
}

beam::Result<QByteArray> sheet_bytes(const CalculationSheet& sheet, SheetFormat format) {
    switch (format) {
    case SheetFormat::pdf:
        return pdf_bytes(sheet);
    case SheetFormat::png: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!sheet_image(sheet, png_dpi).save(&buffer, "PNG"))
            return beam::unexpected(beam::Failure{"png", "PNG の画像を作れません"});
        return bytes;
    }
    case SheetFormat::svg:
        return svg_bytes(sheet);
    case SheetFormat::text:
        return sheet.text().toUtf8();
    }
    return {};
}

beam::Result<void> write_sheet(const CalculationSheet& sheet, const QString& path) {
    // Every failure in the one form of a file not written: its path once, then why.
    const auto cannot = [&path](const QString& why) {
        return beam::unexpected(file_failure(path, cannot_write(path, why)));
    };
    const auto format = sheet_format(path);
    if (!format)
        return cannot(QStringLiteral("保存できる形式は PDF (.pdf)、PNG (.png)、"
                                     "SVG (.svg)、テキスト (.txt) です"));
    const auto bytes = sheet_bytes(sheet, *format);
    if (!bytes)
        return cannot(shown_why(bytes.error()));
    return write_file(path, *bytes, Links::follow_to_files);
}
