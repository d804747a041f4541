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
        if (!edit_->userEditing())
            return Acceptable;
        input = from_utf8(beam::ascii_digits(utf8(input)));
        return edit_->acceptsUserEdit(edit_->previousText(), input) ? Acceptable : Invalid;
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

DigitEdit::DigitEdit(int typingLimit, QWidget* parent)
    : QLineEdit(parent), typingLimit_(typingLimit) {
    setValidator(new TypedDigitsValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { previousText_ = t; });
}

bool DigitEdit::acceptsUserEdit(const QString& before, const QString& after) const {
    return beam::accepts_typed_edit(utf8(before), utf8(after), typingLimit_);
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

// The stock menu, with its actions named (edit-undo, edit-paste, ...) so that they can be
// found whatever the language; Paste goes through the user's rule.
QMenu* DigitEdit::createContextMenu() {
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
            this, [this] { asUser([this] { cut(); }); });
    connect(add("edit-copy", "&Copy", QKeySequence::Copy, selected), &QAction::triggered, this,
            &QLineEdit::copy);
    connect(add("edit-paste", "&Paste", QKeySequence::Paste, editable && pasteable),
            &QAction::triggered, this, [this] { asUser([this] { paste(); }); });
    connect(add("edit-delete", "Delete", QKeySequence::UnknownKey, editable && selected),
            &QAction::triggered, this, [this] { asUser([this] { del(); }); });
    menu->addSeparator();
    connect(add("select-all", "Select All", QKeySequence::SelectAll,
                !text().isEmpty() && selectedText() != text()),
            &QAction::triggered, this, &QLineEdit::selectAll);
    return menu;
}

void DigitEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
