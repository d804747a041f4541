#pragma once

#include <QImage>
#include <QWidget>

// A picture control: shows its bitmap at natural size from the top-left corner, or
// stretched over the whole control. Whoever draws into bitmap() calls update() after.
class Image : public QWidget {
    Q_OBJECT
  public:
    explicit Image(QWidget* parent = nullptr);

    // The control's own bitmap; empty until someone gives it a size or a picture.
    QImage& bitmap() { return bitmap_; }
    const QImage& bitmap() const { return bitmap_; }
    // Keeps a copy: later drawing into either side leaves the other unchanged.
    void set_picture(const QImage& picture);

    void set_stretch(bool stretch);
    bool stretch() const { return stretch_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage bitmap_;
    bool stretch_ = false;
};
