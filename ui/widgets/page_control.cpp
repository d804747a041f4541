#include "ui/widgets/page_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

// The tab bar hands every page change the user starts to its PageControl instead of
// making it itself.
class PageTabBar : public QTabBar {
  public:
    explicit PageTabBar(PageControl* owner) : QTabBar(owner), owner_(owner) {
        setAttribute(Qt::WA_Hover);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int index = tabAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || index < 0 || index == currentIndex()) {
            QTabBar::mousePressEvent(event);
            return;
        }
        event->accept();
        owner_->request_page(index);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool rtl = isRightToLeft();
        int target = -1;
        switch (event->key()) {
        case Qt::Key_Left:
            target = owner_->next_enabled_page(currentIndex(), rtl ? 1 : -1, false);
            break;
        case Qt::Key_Right:
            target = owner_->next_enabled_page(currentIndex(), rtl ? -1 : 1, false);
            break;
        case Qt::Key_Up:
            target = owner_->next_enabled_page(currentIndex(), -1, false);
            break;
        case Qt::Key_Down:
            target = owner_->next_enabled_page(currentIndex(), 1, false);
            break;
        case Qt::Key_Home:
            target = owner_->next_enabled_page(-1, 1, false);
            break;
        case Qt::Key_End:
            target = owner_->next_enabled_page(count(), -1, false);
            break;
        default:
            QTabBar::keyPressEvent(event);
            return;
        }
        event->accept();
        owner_->request_page(target);
    }

    void wheelEvent(QWheelEvent* event) override {
        event->accept();
        accumulated_ +=
            event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
        const int steps = accumulated_ / QWheelEvent::DefaultDeltasPerStep;
        if (steps == 0)
            return;
        accumulated_ = 0;
        // Rolling away from the user goes back, as the stock tab bar does.
        owner_->request_page(owner_->next_enabled_page(currentIndex(), steps > 0 ? -1 : 1, false));
    }

  private:
    PageControl* owner_;
    int accumulated_ = 0;
};

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new PageTabBar(this));
}

void PageControl::request_page(int index) {
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    if (changing_ && !changing_())
        return;
    setCurrentIndex(index);
}

int PageControl::next_enabled_page(int from, int step, bool wrap) const {
    const int n = count();
    int index = from;
    for (int tried = 0; tried < n; ++tried) {
        index += step;
        if (wrap)
            index = (index + n) % n;
        else if (index < 0 || index >= n)
            return -1;
        if (isTabEnabled(index) && isTabVisible(index))
            return index;
    }
    return -1;
}

void PageControl::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    int step = 0;
    if (ctrl && event->key() == Qt::Key_Tab)
        step = shift ? -1 : 1;
    else if (ctrl && event->key() == Qt::Key_Backtab)
        step = -1;
    else if (ctrl && event->key() == Qt::Key_PageDown)
        step = 1;
    else if (ctrl && event->key() == Qt::Key_PageUp)
        step = -1;
    if (step == 0 || count() < 2) {
        QTabWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    request_page(next_enabled_page(currentIndex(), step, true));
}
