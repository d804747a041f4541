#include "tests/sheet/page_recorder.h"

#include <QPaintEngine>
#include <QPolygonF>

#include "sheet/calculation_sheet.h"

class PageRecorder::Engine : public QPaintEngine {
  public:
    explicit Engine(PageRecorder* device) : QPaintEngine(AllFeatures), device_(device) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        device_->text_painted(at, item, state->transform());
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (mode == PolylineMode)
            device_->polyline_painted(QPolygonF(QList<QPointF>(points, points + count)),
                                      state->transform());
    }
    Type type() const override { return User; }

  private:
    PageRecorder* device_;
};

PageRecorder::PageRecorder(int dpi) : engine_(std::make_unique<Engine>(this)), dpi_(dpi) {}

PageRecorder::~PageRecorder() = default;

QPaintEngine* PageRecorder::paintEngine() const {
    return engine_.get();
}

QSizeF PageRecorder::page() const {
    return {CalculationSheet::width_mm / 25.4 * dpi_, CalculationSheet::height_mm / 25.4 * dpi_};
}

int PageRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return static_cast<int>(page().width());
    case PdmHeight:
        return static_cast<int>(page().height());
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return 0;
    }
}

void PageRecorder::text_painted(const QPointF&, const QTextItem&, const QTransform&) {}

void PageRecorder::polyline_painted(const QPolygonF&, const QTransform&) {}
