#include "ui/widgets/fonts.h"

#include <QFont>
#include <QStringList>

namespace {

const QString designed_family = QStringLiteral("ＭＳ ゴシック");

void register_fallbacks() {
    static const bool done = [] {
        QFont::insertSubstitutions(designed_family,
                                   {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                    QStringLiteral("Noto Sans CJK JP"),
                                    QStringLiteral("TakaoGothic"), QStringLiteral("VL Gothic")});
        return true;
    }();
    (void)done;
}

} // namespace

QFont ui_font(int pixels, bool bold) {
    register_fallbacks();
    QFont font(designed_family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
