#pragma once

#include <QPaintDevice>
#include <QSizeF>
#include <QStringList>
#include <QTextItem>

#include <memory>

class QPointF;
class QPolygonF;
class QTextItem;
class QTransform;

// A page of the sheet's size that paints nowhere: what is painted on it goes to the test,
// each piece of text and each polyline with the painter's transform at the time. Lines,
// paths and pixmaps are let go.
class PageRecorder : public QPaintDevice {
  public:
    explicit PageRecorder(int dpi);
    ~PageRecorder() override;

    QPaintEngine* paintEngine() const override;
    QSizeF page() const; // in device dots

  protected:
    int metric(PaintDeviceMetric metric) const override;

    virtual void text_painted(const QPointF& at, const QTextItem& item, const QTransform& t);
    virtual void polyline_painted(const QPolygonF& points, const QTransform& t);

  private:
    class Engine;
    std::unique_ptr<Engine> engine_;
    int dpi_;
};

// The texts a page paints, in their order; a text of two scripts comes in pieces.
class TextRecorder : public PageRecorder {
  public:
    using PageRecorder::PageRecorder;
    const QStringList& texts() const { return texts_; }

  protected:
    void text_painted(const QPointF&, const QTextItem& item, const QTransform&) override {
        texts_ << item.text();
    }

  private:
    QStringList texts_;
};
