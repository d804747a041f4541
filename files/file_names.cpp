#include "files/file_names.h"

#include <QStringList>

#include <algorithm>

namespace {

// A Linux file name holds at most this many bytes.
constexpr qsizetype longest_name = 255;
// Of a longer name, no more than this can matter: every character takes a byte at least.
constexpr qsizetype longest_read = 4 * longest_name;

// Marks that turn the direction of text, so that a listing shows a name other than the
// file's ("gnp.pdf" reading as "fdp.png").
bool turns_direction(char32_t c) {
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x200e ||
           c == 0x200f || c == 0x061c;
}

// Characters that show nothing at all, so that two names look alike.
bool invisible(char32_t c) {
    return c == 0x200b || c == 0x2060 || c == 0xfeff;
}

bool unsafe(char32_t c) {
    // Control characters, the separators of Linux and Windows, and what Windows refuses.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 || c == u'/' ||
           c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
           c == u'>' || c == u'|' || turns_direction(c) || invisible(c);
}

// Names Windows keeps for its devices, whatever follows their first dot and in any case:
// a folder holding one cannot be copied to a Windows share.
bool reserved_by_windows(const QString& stem) {
    const QString base = stem.section(u'.', 0, 0).trimmed().toLower();
    static const QStringList devices = [] {
        QStringList names{QStringLiteral("con"), QStringLiteral("prn"), QStringLiteral("aux"),
                          QStringLiteral("nul")};
        for (int k = 1; k <= 9; ++k)
            names << QStringLiteral("com%1").arg(k) << QStringLiteral("lpt%1").arg(k);
        return names;
    }();
    return devices.contains(base);
}

} // namespace

QString safe_file_stem(const QString& name, const QString& suffix) {
    QString stem;
    const qsizetype length = std::min(name.size(), longest_read);
    for (qsizetype k = 0; k < length; ++k) {
        const QChar c = name[k];
        // A lone surrogate has no UTF-8 form.
        if (c.isHighSurrogate() && k + 1 < length && name[k + 1].isLowSurrogate()) {
            stem += c;
            stem += name[++k];
        } else if (c.isSurrogate() || unsafe(c.unicode())) {
            stem += u'_';
        } else {
            stem += c;
        }
    }
    // No "..", no hidden file, nothing a shell would trim.
    while (stem.contains(QStringLiteral("..")))
        stem.replace(QStringLiteral(".."), QStringLiteral("_"));
    while (!stem.isEmpty() && (stem.front() == u'.' || stem.front().isSpace()))
        stem.remove(0, 1);
    while (!stem.isEmpty() && (stem.back() == u'.' || stem.back().isSpace()))
        stem.chop(1);

    // Cut whole characters until the name with its suffix fits.
    const qsizetype suffix_bytes = suffix.toUtf8().size();
    while (stem.toUtf8().size() + suffix_bytes > longest_name) {
        stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
        while (!stem.isEmpty() && (stem.back() == u'.' || stem.back().isSpace()))
            stem.chop(1);
    }
    // Nothing a command would take for an option; no device of Windows.
    if (stem.startsWith(u'-'))
        stem[0] = u'_';
    if (reserved_by_windows(stem))
        stem.prepend(u'_');
    return stem;
}
