#include "digit_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

namespace {

// QLineEdit undoes an edit its validator calls Invalid, but only one the user made;
// programmatic text is let through by answering Acceptable for it.
class TypedDigitsValidator : public QValidator {
  public:
    explicit TypedDigitsValidator(DigitEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override {
        if (!edit_->userEditing() || edit_->acceptsUserEdit(edit_->previousText(), input))
            return Acceptable;
        return Invalid;
    }

  private:
    DigitEdit* edit_;
};

bool ascii_digits(QStringView text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

DigitEdit::DigitEdit(int typingLimit, QWidget* parent)
    : QLineEdit(parent), typingLimit_(typingLimit) {
    setValidator(new TypedDigitsValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { previousText_ = t; });
}

bool DigitEdit::acceptsUserEdit(const QString& before, const QString& after) const {
    // What the user added is what lies between the common head and the common tail.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QStringView added = QStringView(after).mid(head, after.size() - head - tail);
    return ascii_digits(added) && (after.size() <= typingLimit_ || after.size() <= before.size());
}

template <class Handler> void DigitEdit::asUser(Handler&& handler) {
    const bool outer = userEditing_;
    userEditing_ = true;
    handler();
    userEditing_ = outer;
}

void DigitEdit::keyPressEvent(QKeyEvent* event) {
    // Undo and redo restore earlier texts, which may be the program's.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    asUser([&] { QLineEdit::keyPressEvent(event); });
}

void DigitEdit::inputMethodEvent(QInputMethodEvent* event) {
    asUser([&] { QLineEdit::inputMethodEvent(event); });
}

void DigitEdit::dropEvent(QDropEvent* event) {
    asUser([&] { QLineEdit::dropEvent(event); });
}

void DigitEdit::mouseReleaseEvent(QMouseEvent* event) {
    asUser([&] { QLineEdit::mouseReleaseEvent(event); });
}

void DigitEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu's Paste runs later, from the menu's own events; it is re-routed through the
    // user's rule. The stock menu names its actions only by their (translated) texts.
    QMenu* menu = createStandardContextMenu();
    const QString paste_text = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(paste_text)) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this, [this] { asUser([this] { paste(); }); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
