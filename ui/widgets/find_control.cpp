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

} // namespace

QWidget* find_control(const QWidget* root, QStringView name) {
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (same_name(w->objectName(), name))
            return w;
    return nullptr;
}
