#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A picture control: shows its bitmap at natural size from the top-left corner, or
// stretched over the whole control. Whoever draws into bitmap() calls update() after.
class Image : public QWidget {
    Q_OBJECT
  public:
    explicit Image(QWidget* parent = nullptr);

    // The control's own bitmap; empty until someone gives it a size or a picture.
    QImage& bitmap();
    const QImage& bitmap() const;
    // Keeps a copy: later drawing into either side leaves the other unchanged.
    void set_picture(const QImage& picture);
    // The picture in an image file, read when it is first shown or asked for. Controls
    // given the same file share one reading of it until one of them draws into its own.
    void set_picture_file(const QString& path);

    void set_stretch(bool stretch);
    bool stretch() const { return stretch_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void read_pending_file() const;

    mutable QImage bitmap_;
    mutable QString pending_file_;
    bool stretch_ = false;
};
