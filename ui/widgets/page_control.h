#pragma once

#include <QTabWidget>

#include <functional>

// A tab widget whose page changes asked for by the user (mouse, keyboard, wheel) are put to
// a handler first and refused when it says no. setCurrentIndex() by the program never asks.
// The handler may run a modal box and change the page itself; a refused request then
// leaves the page the handler chose.
class PageControl : public QTabWidget {
    Q_OBJECT
  public:
    using ChangingHandler = std::function<bool()>;

    explicit PageControl(QWidget* parent = nullptr);
    void set_changing_handler(ChangingHandler handler) { changing_ = std::move(handler); }

    // Changes to `index` if the handler allows it; what every user request comes down to.
    void request_page(int index);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int next_enabled_page(int from, int step, bool wrap) const;

    ChangingHandler changing_;
    friend class PageTabBar;
};
