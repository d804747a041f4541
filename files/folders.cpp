#include "files/folders.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/output_target.h"
#include "files/temporaries.h"

namespace {

QString cannot_make(const QString& path, int error) {
    return QStringLiteral("フォルダ %1 を作れません: %2")
        .arg(shown_path(path), system_reason(error));
}

bool is_folder(const QByteArray& path) {
    struct stat st {};
    return stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

beam::Result<void> make_folders(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return beam::unexpected(file_failure(path, cannot_make(path, ENOENT)));
    for (qsizetype end = name.indexOf('/', 1);; end = name.indexOf('/', end + 1)) {
        const QByteArray part = end < 0 ? name : name.left(end);
        if (mkdir(part.constData(), 0777) != 0) {
            const int error = errno;
            if (error != EEXIST)
                return beam::unexpected(file_failure(path, cannot_make(path, error)));
            if (!is_folder(part))
                return beam::unexpected(file_failure(path, cannot_make(path, ENOTDIR)));
        }
        if (end < 0)
            return {};
    }
}

beam::Result<void> check_folder_takes_files(const QString& path) {
    QByteArray probe = QFile::encodeName(path) + "/.simple-beam.XXXXXX";
    int fd;
    {
        TemporaryWork making;
        fd = mkostemp(probe.data(), O_CLOEXEC);
        if (fd < 0)
            return beam::unexpected(
                file_failure(path, cannot_create_in(QFile::encodeName(path), errno)));
        making.made(probe);
    }
    ::close(fd);
    unlink(probe.constData());
    forget_temporary(probe);
    return {};
}
