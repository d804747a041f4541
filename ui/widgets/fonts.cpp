#include "ui/widgets/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace {

const QString designed_family = QStringLiteral("ＭＳ ゴシック");

// The face the designed family comes to on this machine, looked up once. A font asked for by
// a family that is not installed costs a search through fontconfig for each size and weight;
// one asked for by the face that would be found costs none, and looks the same.
const QString& installed_family() {
    static const QString family = [] {
        QFont::insertSubstitutions(designed_family,
                                   {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                    QStringLiteral("Noto Sans CJK JP"),
                                    QStringLiteral("TakaoGothic"), QStringLiteral("VL Gothic")});
        return QFontInfo(QFont(designed_family)).family();
    }();
    return family;
}

} // namespace

QFont ui_font(int pixels, bool bold) {
    QFont font(installed_family());
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
