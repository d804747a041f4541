#include "files/output_target.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/shown_text.h"

namespace {

// As the kernel, give up on a chain of links this long.
constexpr int longest_link_chain = 40;

QByteArray local(const QString& path) {
    return QFile::encodeName(path);
}

// The descriptor that a name such as /dev/stdout or /proc/self/fd/3 stands for; such a
// name reopened would start the file anew, so the descriptor itself is written.
std::optional<int> descriptor_named(const QByteArray& path) {
    if (path == "/dev/stdout")
        return 1;
    if (path == "/dev/stderr")
        return 2;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.startsWith(prefix))
            continue;
        bool number = false;
        const int fd = path.mid(qsizetype(std::strlen(prefix))).toInt(&number);
        if (number && fd >= 0)
            return fd;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> end_of_links(QByteArray path) {
    for (int k = 0; k < longest_link_chain; ++k) {
        struct stat st {};
        if (lstat(path.constData(), &st) != 0)
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (!S_ISLNK(st.st_mode))
            return path;
        QByteArray to(st.st_size > 0 ? qsizetype(st.st_size) + 1 : 4096, '\0');
        const ssize_t n = readlink(path.constData(), to.data(), std::size_t(to.size()));
        if (n < 0)
            return std::nullopt;
        to.truncate(n);
        path = to.startsWith('/') ? to : folder_of(path) + '/' + to;
    }
    errno = ELOOP;
    return std::nullopt;
}

namespace {

bool read_only(const struct stat& st, const QByteArray& path) {
    if ((st.st_mode & 0222) == 0)
        return true;
    return geteuid() != 0 && faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0;
}

beam::Expected<OutputTarget, QString> regular(const QString& shown, QByteArray path,
                                              const struct stat& st) {
    if (read_only(st, path))
        return beam::unexpected(cannot_write(shown, QStringLiteral("読み取り専用のファイルです")));
    OutputTarget target;
    target.path = std::move(path);
    target.exists = true;
    target.mode = st.st_mode & 07777;
    target.owner = st.st_uid;
    target.group = st.st_gid;
    return target;
}

OutputTarget new_file(QByteArray path) {
    OutputTarget target;
    target.path = std::move(path);
    return target;
}

// A link found in a folder the program fills: refused, as anything but a regular file.
beam::Expected<OutputTarget, QString> without_links(const QString& shown, const QByteArray& path) {
    struct stat st {};
    if (lstat(path.constData(), &st) != 0) {
        if (errno == ENOENT)
            return new_file(path);
        return beam::unexpected(cannot_write(shown, system_reason(errno)));
    }
    if (S_ISLNK(st.st_mode))
        return beam::unexpected(
            cannot_write(shown, QStringLiteral("シンボリックリンクには書き出しません")));
    if (!S_ISREG(st.st_mode))
        return beam::unexpected(
            cannot_write(shown, QStringLiteral("通常のファイルではありません")));
    return regular(shown, path, st);
}

// Why a window does not write what is not a regular file.
QString not_a_file(mode_t mode) {
    if (S_ISFIFO(mode))
        return QStringLiteral(
            "名前付きパイプ（FIFO）です。ウィンドウからはファイルにだけ保存します");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケットです。ウィンドウからはファイルにだけ保存します");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("装置（デバイス）です。ウィンドウからはファイルにだけ保存します");
    if (S_ISDIR(mode))
        return system_reason(EISDIR);
    return QStringLiteral("通常のファイルではありません");
}

// A path the user named: its links lead to what is written. With `any`, that may be a FIFO or
// a device, written in place; else only a regular file, new or old.
beam::Expected<OutputTarget, QString> through_links(const QString& shown, const QByteArray& path,
                                                    bool any) {
    if (const auto fd = any ? descriptor_named(path) : std::nullopt) {
        OutputTarget target;
        target.kind = OutputTarget::Kind::descriptor;
        target.descriptor = *fd;
        return target;
    }
    struct stat st {};
    if (stat(path.constData(), &st) != 0) {
        if (errno != ENOENT)
            return beam::unexpected(cannot_write(shown, system_reason(errno)));
        // Missing, or a link to nothing: the file is made where the links end.
        const auto end = end_of_links(path);
        if (!end)
            return beam::unexpected(cannot_write(shown, system_reason(errno)));
        return new_file(*end);
    }
    if (!S_ISREG(st.st_mode) && !any)
        return beam::unexpected(cannot_write(shown, not_a_file(st.st_mode)));
    if (!S_ISREG(st.st_mode)) {
        OutputTarget target;
        target.kind = OutputTarget::Kind::in_place;
        target.path = path;
        return target;
    }
    char* real = realpath(path.constData(), nullptr);
    if (!real)
        return beam::unexpected(cannot_write(shown, system_reason(errno)));
    QByteArray resolved(real);
    std::free(real);
    return regular(shown, std::move(resolved), st);
}

std::optional<struct stat> status_of(const QString& path, int standard_fd) {
    struct stat st {};
    const int result = path == u"-" ? fstat(standard_fd, &st) : stat(local(path).constData(), &st);
    return result == 0 ? std::optional(st) : std::nullopt;
}

} // namespace

QByteArray folder_of(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QString shown_path(const QString& path) {
    return QString::fromStdString(beam::escaped_controls(path.toStdString()));
}

QString cannot_write(const QString& path, const QString& why) {
    return QStringLiteral("%1 に書き出せません: %2").arg(shown_path(path), why);
}

beam::Failure file_failure(const QString& path, const QString& why) {
    return make_failure(path, why);
}

beam::Result<OutputTarget> output_target(const QString& path, Links links) {
    if (path.isEmpty())
        return beam::unexpected(file_failure(path, cannot_write(path, system_reason(ENOENT))));
    const QByteArray name = local(path);
    auto target = links == Links::refuse ? without_links(path, name)
                                         : through_links(path, name, links == Links::follow);
    if (!target)
        return beam::unexpected(file_failure(path, target.error()));
    return std::move(target).value();
}

QString cannot_create_in(const QByteArray& folder, int error) {
    QString why = system_reason(error);
    // A folder that is there yet "has no such file": /proc, /sys and the like make none.
    struct stat st {};
    if (error == ENOENT && stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode))
        why = QStringLiteral("ファイルを置けないファイルシステムです（%1）").arg(why);
    return QStringLiteral("フォルダ %1 にファイルを作れません: %2")
        .arg(shown_path(QString::fromLocal8Bit(folder)), why);
}

bool overwrites_input(const QString& output, const QString& input) {
    const auto out = status_of(output, STDOUT_FILENO);
    const auto in = status_of(input, STDIN_FILENO);
    return out && in && S_ISREG(out->st_mode) && out->st_dev == in->st_dev &&
           out->st_ino == in->st_ino;
}
