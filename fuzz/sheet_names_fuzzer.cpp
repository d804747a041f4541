// Gives the sheets of a batch arbitrary row names, as many as the input holds, and aborts
// when a file would leave its folder, is no valid Linux file name, or is given twice.

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <cstdlib>

#include "batch/sheet_names.h"

namespace {

void require(bool ok, const char* what, const QString& file) {
    if (ok)
        return;
    std::fprintf(stderr, "sheet_names_fuzzer: %s: %s\n", what, file.toUtf8().constData());
    std::abort();
}

// The names, split at 0xFF bytes; each read as UTF-8 or, after a leading 0xFE, as raw
// UTF-16 code units, so that lone surrogates come too.
QList<QString> names_of(const std::uint8_t* data, std::size_t size) {
    QList<QString> names;
    const QByteArray all(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& part : all.split('\xff')) {
        if (part.startsWith('\xfe')) {
            const QByteArray units = part.mid(1);
            names << QString(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2);
        } else {
            names << QString::fromUtf8(part);
        }
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString folder = QStringLiteral("/out/sheets");
    SheetNames sheets(folder);
    QSet<QString> files;
    qint64 line = 2;
    for (const QString& name : names_of(data, size)) {
        const QString path = sheets.path_for(name, line++);
        const QFileInfo info(path);
        const QString file = info.fileName();
        require(info.path() == folder && path == folder + u'/' + file, "outside the folder", path);
        require(!file.isEmpty() && file != u"." && file != u".." && !file.contains(u'/') &&
                    !file.contains(QChar(0)),
                "not a file name", file);
        const QByteArray bytes = file.toUtf8();
        require(bytes.size() <= 255, "longer than 255 bytes", file);
        require(QString::fromUtf8(bytes) == file, "no valid Unicode", file);
        require(!file.contains(QStringLiteral("..")), "a '..' in the name", file);
        require(!file.startsWith(u'-'), "a leading '-'", file);
        for (const QChar c : file)
            require(!((c >= QChar(0x202a) && c <= QChar(0x202e)) ||
                      (c >= QChar(0x2066) && c <= QChar(0x2069)) || c == QChar(0x200e) ||
                      c == QChar(0x200f) || c == QChar(0x061c)),
                    "a mark that turns the text's direction", file);
        static const QRegularExpression windows_device(
            QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])\\s*(\\.|$)"),
            QRegularExpression::CaseInsensitiveOption);
        require(!windows_device.match(file).hasMatch(), "a name Windows keeps", file);
        require(!files.contains(file), "a file given twice", file);
        files.insert(file);
    }
    return 0;
}
