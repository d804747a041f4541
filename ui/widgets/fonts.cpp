#include "ui/widgets/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

const QString designed_family = QStringLiteral("ＭＳ ゴシック");

// The first of the names that the font database holds as a family, spelled as it spells
// it; empty when it holds none of them.
QString first_installed(const QStringList& names) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& name : names)
        for (const QString& family : installed)
            if (family.compare(name, Qt::CaseInsensitive) == 0)
                return family;
    return {};
}

// The face the designed family comes to on this machine, looked up once. A font asked for by
// a family that is not installed costs a search through fontconfig for each size and weight;
// one asked for by the face that would be found costs none, and looks the same.
const QString& installed_family() {
    static const QString family = [] {
        const QStringList substitutes = {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                         QStringLiteral("Noto Sans CJK JP"),
                                         QStringLiteral("TakaoGothic"),
                                         QStringLiteral("VL Gothic")};
        QFont::insertSubstitutions(designed_family, substitutes);
        // The names are found in the database without loading a font; QFontInfo loads one at
        // a size no control uses. It decides when the designed name is known, perhaps as an
        // alias, or when no substitute is installed.
        if (!QFontDatabase::hasFamily(designed_family))
            if (const QString found = first_installed(substitutes); !found.isEmpty())
                return found;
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
