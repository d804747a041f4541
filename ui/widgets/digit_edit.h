#pragma once

#include <QLineEdit>

class QMenu;

// An edit that takes typed (or pasted, or dropped) ASCII digits only, and no more than
// typing_limit() characters in all; full-width digits, as an input method commits them,
// arrive as ASCII digits. An edit of decimals also takes one decimal separator of the
// locale, and a full-width full stop arrives as '.'. Text set by the program is never cut
// or refused, even a longer one; the user may still shorten it.
class DigitEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit DigitEdit(int typing_limit, QWidget* parent = nullptr);

    int typing_limit() const { return typing_limit_; }
    void take_decimals() { takes_decimals_ = true; }
    bool takes_decimals() const { return takes_decimals_; }
    // Whether the user may turn `before` into `after`.
    bool accepts_user_edit(const QString& before, const QString& after) const;
    // Whether the text now being validated comes from the user, and the text it replaces.
    bool user_editing() const { return user_editing_; }
    const QString& previous_text() const { return previous_text_; }
    // The context menu, its actions named "edit-undo", "edit-paste", ...
    QMenu* create_context_menu();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    template <class Handler> void as_user(Handler&& handler);

    int typing_limit_;
    bool takes_decimals_ = false;
    bool user_editing_ = false;
    QString previous_text_;
};
