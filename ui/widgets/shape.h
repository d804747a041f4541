#pragma once

#include <QWidget>

// A white figure with a black outline, drawn to the control's size.
class Shape : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { Rectangle, Circle, HorizontalLine };

    explicit Shape(Kind kind, QWidget* parent = nullptr);
    Kind kind() const { return kind_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
};
