#pragma once

#include <QGroupBox>

class QButtonGroup;

// A titled group of radio items laid out in two columns; one item is selected at a time.
class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int item_index() const;
    // Selects without emitting item_selected.
    void set_item_index(int index);

  signals:
    // The user selected (clicked) the item.
    void item_selected(int index);

  private:
    QButtonGroup* buttons_;
};
