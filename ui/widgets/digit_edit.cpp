#include "ui/widgets/digit_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QValidator>

#include "model/field_text.h"
#include "ui/widgets/number_text.h"

namespace {

// QLineEdit undoes an edit its validator calls Invalid, but only one the user made;
// programmatic text is let through by answering Acceptable for it. What it changes in a
// user's text the edit takes over.
class TypedDigitsValidator : public QValidator {
  public:
    explicit TypedDigitsValidator(DigitEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override {
        if (!edit_->user_editing())
            return Acceptable;
        const std::string typed = utf8(input);
        input = from_utf8(edit_->takes_decimals() ? beam::ascii_number(typed)
                                                  : beam::ascii_digits(typed));
        return edit_->accepts_user_edit(edit_->previous_text(), input) ? Acceptable : Invalid;
    }

  private:
    DigitEdit* edit_;
};

// An entry of the context menu: QLineEdit's own (translated) text with its shortcut.
QString menu_text(const char* source, QKeySequence::StandardKey key) {
    QString text = QCoreApplication::translate("QLineEdit", source);
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty())
        text += u'\t' + shortcut;
    return text;
}

} // namespace

DigitEdit::DigitEdit(int typing_limit, QWidget* parent)
    : QLineEdit(parent), typing_limit_(typing_limit) {
    setValidator(new TypedDigitsValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { previous_text_ = t; });
}

bool DigitEdit::accepts_user_edit(const QString& before, const QString& after) const {
    // The separator is the locale's when the user types, as it is when the field is read.
    return beam::accepts_typed_edit(utf8(before), utf8(after), typing_limit_,
                                    takes_decimals_ ? decimal_point() : std::string());
}

template <class Handler> void DigitEdit::as_user(Handler&& handler) {
    const bool outer = user_editing_;
    user_editing_ = true;
    handler();
    user_editing_ = outer;
}

void DigitEdit::keyPressEvent(QKeyEvent* event) {
    // Undo and redo restore earlier texts, which may be the program's.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    as_user([&] { QLineEdit::keyPressEvent(event); });
}

void DigitEdit::inputMethodEvent(QInputMethodEvent* event) {
    as_user([&] { QLineEdit::inputMethodEvent(event); });
}

void DigitEdit::dropEvent(QDropEvent* event) {
    as_user([&] { QLineEdit::dropEvent(event); });
}

void DigitEdit::mouseReleaseEvent(QMouseEvent* event) {
    as_user([&] { QLineEdit::mouseReleaseEvent(event); });
}

// The stock menu, with its actions named (edit-undo, edit-paste, ...) so that they can be
// found whatever the language; Paste goes through the user's rule.
QMenu* DigitEdit::create_context_menu() {
    auto* menu = new QMenu(this);
    const auto add = [menu](const char* name, const char* source, QKeySequence::StandardKey key,
                            bool enabled) {
        QAction* action = menu->addAction(menu_text(source, key));
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        return action;
    };
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const bool pasteable = clipboard && !clipboard->text().isEmpty();

    connect(add("edit-undo", "&Undo", QKeySequence::Undo, editable && isUndoAvailable()),
            &QAction::triggered, this, &QLineEdit::undo);
    connect(add("edit-redo", "&Redo", QKeySequence::Redo, editable && isRedoAvailable()),
            &QAction::triggered, this, &QLineEdit::redo);
    menu->addSeparator();
    connect(add("edit-cut", "Cu&t", QKeySequence::Cut, editable && selected), &QAction::triggered,
            this, [this] { as_user([this] { cut(); }); });
    connect(add("edit-copy", "&Copy", QKeySequence::Copy, selected), &QAction::triggered, this,
            &QLineEdit::copy);
    connect(add("edit-paste", "&Paste", QKeySequence::Paste, editable && pasteable),
            &QAction::triggered, this, [this] { as_user([this] { paste(); }); });
    connect(add("edit-delete", "Delete", QKeySequence::UnknownKey, editable && selected),
            &QAction::triggered, this, [this] { as_user([this] { del(); }); });
    menu->addSeparator();
    connect(add("select-all", "Select All", QKeySequence::SelectAll,
                !text().isEmpty() && selectedText() != text()),
            &QAction::triggered, this, &QLineEdit::selectAll);
    return menu;
}

void DigitEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = create_context_menu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
