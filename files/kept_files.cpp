#include "files/kept_files.h"

#include <QFile>

#include <cstdlib>

#include <sys/stat.h>

#include "files/output_target.h"

namespace {

// Where `path` is, its folder's links resolved: two names of one place compare equal.
QByteArray place_of(const QByteArray& path) {
    char* folder = realpath(folder_of(path).constData(), nullptr);
    if (!folder)
        return {};
    QByteArray place(folder);
    std::free(folder);
    const qsizetype slash = path.lastIndexOf('/');
    return place + '/' + (slash < 0 ? path : path.mid(slash + 1));
}

} // namespace

void KeptFiles::keep(const QString& path, int standard, const QString& why) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (path == u"-" ? fstat(standard, &st) == 0 : stat(name.constData(), &st) == 0) {
        if (S_ISREG(st.st_mode))
            kept_.push_back({std::pair(st.st_dev, st.st_ino), {}, why});
        return;
    }
    if (path == u"-")
        return;
    // Not there yet: it is made where its links end.
    if (const auto end = end_of_links(name))
        if (QByteArray place = place_of(*end); !place.isEmpty())
            kept_.push_back({std::nullopt, place, why});
}

std::optional<QString> KeptFiles::clash(const QString& path) const {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    const bool there = lstat(name.constData(), &st) == 0;
    const QByteArray place = place_of(name);
    for (const Kept& kept : kept_) {
        const bool same_node =
            there && kept.node && kept.node->first == st.st_dev && kept.node->second == st.st_ino;
        const bool same_place = !place.isEmpty() && place == kept.place;
        if (same_node || same_place)
            return kept.why;
    }
    return std::nullopt;
}
