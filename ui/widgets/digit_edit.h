#pragma once

#include <QLineEdit>

class QMenu;

// An edit that takes typed (or pasted, or dropped) ASCII digits only, and no more than
// typingLimit() characters in all; full-width digits, as an input method commits them,
// arrive as ASCII digits. Text set by the program is never cut or refused, even a longer
// one; the user may still shorten it.
class DigitEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit DigitEdit(int typingLimit, QWidget* parent = nullptr);

    int typingLimit() const { return typingLimit_; }
    // Whether the user may turn `before` into `after`.
    bool acceptsUserEdit(const QString& before, const QString& after) const;
    // Whether the text now being validated comes from the user, and the text it replaces.
    bool userEditing() const { return userEditing_; }
    const QString& previousText() const { return previousText_; }
    // The context menu, its actions named "edit-undo", "edit-paste", ...
    QMenu* createContextMenu();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    template <class Handler> void asUser(Handler&& handler);

    int typingLimit_;
    bool userEditing_ = false;
    QString previousText_;
};
