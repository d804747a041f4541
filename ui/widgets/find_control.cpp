#include "ui/widgets/find_control.h"

#include <QWidget>

namespace {

char16_t ascii_lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
}

bool same_name(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i].unicode()) != ascii_lower(b[i].unicode()))
            return false;
    return true;
}

// The first match in the order findChildren lists descendants (each before its own), found
// without listing every descendant first: the window binds a hundred names at start.
QWidget* first_named(const QObject* parent, QStringView name) {
    for (QObject* child : parent->children()) {
        if (child->isWidgetType() && same_name(child->objectName(), name))
            return static_cast<QWidget*>(child);
        if (QWidget* found = first_named(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

QWidget* find_control(const QWidget* root, QStringView name) {
    return first_named(root, name);
}
