#include "files/output_file.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/output_target.h"
#include "files/temporaries.h"

namespace {

// Rows are small; gather them into writes of this size.
constexpr std::size_t buffer_size = 64 * 1024;

// Names tried for a temporary file before giving up on a folder full of them.
constexpr int temporary_names = 100;

// A new file, made here and nowhere else: O_EXCL never follows a link. Its mode is 0666 less
// the umask, as any new file's, so that a new output needs no chmod.
int create_exclusive(const QByteArray& folder, QByteArray& name) {
    for (int k = 0; k < temporary_names; ++k) {
        name = folder + "/.simple-beam." +
               QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        TemporaryWork making;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            making.made(name);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool write_whole(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// The temporary file beside `target`, with the mode and owner the result must have.
beam::Expected<int, QString> make_temporary(const QString& shown, const OutputTarget& target,
                                            QByteArray& temp) {
    const QByteArray folder = folder_of(target.path);
    const int fd = create_exclusive(folder, temp);
    if (fd < 0)
        return beam::unexpected(cannot_write(shown, cannot_create_in(folder, errno)));
    bool kept = !target.exists || fchmod(fd, target.mode) == 0;
    if (kept && target.exists && geteuid() == 0)
        kept = fchown(fd, target.owner, target.group) == 0;
    if (!kept) {
        const int error = errno;
        ::close(fd);
        unlink(temp.constData());
        forget_temporary(temp);
        return beam::unexpected(cannot_write(shown, system_reason(error)));
    }
    return fd;
}

beam::Expected<int, QString> open_in_place(const QString& shown, const OutputTarget& target) {
    if (target.kind == OutputTarget::Kind::descriptor) {
        const int flags = fcntl(target.descriptor, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
            return beam::unexpected(cannot_write(shown, system_reason(EBADF)));
        const int fd = fcntl(target.descriptor, F_DUPFD_CLOEXEC, 3);
        if (fd < 0)
            return beam::unexpected(cannot_write(shown, system_reason(errno)));
        return fd;
    }
    int fd;
    do
        fd = ::open(target.path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return beam::unexpected(cannot_write(shown, system_reason(errno)));
    return fd;
}

} // namespace

OutputFile::Opened OutputFile::open(const QString& path, Links links) {
    auto target = output_target(path, links);
    if (!target)
        return beam::unexpected(std::move(target).error());
    QByteArray temp;
    auto fd = target->kind == OutputTarget::Kind::replace ? make_temporary(path, *target, temp)
                                                          : open_in_place(path, *target);
    if (!fd)
        return beam::unexpected(file_failure(path, fd.error()));
    return std::unique_ptr<OutputFile>(
        new OutputFile(*fd, path, temp, temp.isEmpty() ? QByteArray() : target->path));
}

OutputFile::Opened OutputFile::standard_output() {
    OutputTarget target;
    target.kind = OutputTarget::Kind::descriptor;
    target.descriptor = STDOUT_FILENO;
    const QString shown = QStringLiteral("標準出力");
    auto fd = open_in_place(shown, target);
    if (!fd)
        return beam::unexpected(file_failure(QStringLiteral("-"), fd.error()));
    return std::unique_ptr<OutputFile>(new OutputFile(*fd, shown, {}, {}));
}

OutputFile::OutputFile(int fd, QString shown, QByteArray temp, QByteArray target)
    : fd_(fd), shown_(std::move(shown)), temp_(std::move(temp)), target_(std::move(target)) {
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    buffer_.reserve(buffer_size);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.isEmpty()) {
        unlink(temp_.constData());
        forget_temporary(temp_);
    }
}

void OutputFile::fail(int error) {
    setErrorString(cannot_write(shown_, system_reason(error)));
}

bool OutputFile::flush_buffer() {
    if (fd_ < 0)
        return false;
    const bool written = write_whole(fd_, buffer_.data(), buffer_.size());
    if (!written)
        fail(errno);
    buffer_.clear();
    return written;
}

qint64 OutputFile::writeData(const char* data, qint64 size) {
    if (buffer_.size() + std::size_t(size) > buffer_size && !flush_buffer())
        return -1;
    if (std::size_t(size) >= buffer_size) {
        if (write_whole(fd_, data, std::size_t(size)))
            return size;
        fail(errno);
        return -1;
    }
    buffer_.append(data, std::size_t(size));
    return size;
}

beam::Result<void> OutputFile::commit() {
    const auto failed = [this] { return beam::unexpected(file_failure(shown_, errorString())); };
    if (!flush_buffer())
        return failed();
    if (!temp_.isEmpty() && fsync(fd_) != 0) {
        fail(errno);
        return failed();
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        fail(errno);
        return failed();
    }
    if (temp_.isEmpty())
        return {};
    if (rename(temp_.constData(), target_.constData()) != 0) {
        fail(errno);
        return failed();
    }
    forget_temporary(std::exchange(temp_, {}));
    // The rename itself lasts once the folder is on disk too.
    const int folder = ::open(folder_of(target_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
    return {};
}

beam::Result<void> write_file(const QString& path, const QByteArray& bytes, Links links) {
    auto file = OutputFile::open(path, links);
    if (!file)
        return beam::unexpected(std::move(file).error());
    if ((*file)->write(bytes) != bytes.size())
        return beam::unexpected(file_failure(path, (*file)->errorString()));
    return (*file)->commit();
}
