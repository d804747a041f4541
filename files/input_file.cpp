#include "files/input_file.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/output_target.h"

namespace {

using namespace std::chrono_literals;

// The arguments are put in at once: a name holding "%2" must stay as it is.
beam::Failure refused(const QString& path, const QString& why) {
    return make_failure(path, why);
}

beam::Failure not_a_file(const QString& path) {
    return refused(path, QStringLiteral("%1 はファイルではありません").arg(shown_path(path)));
}

beam::Failure system_failure(const QString& path, const QString& form, int error) {
    return refused(path, form.arg(shown_path(path), system_reason(error)));
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The size of the regular file open on `fd`, or why it is not read.
beam::Result<qint64> size_to_read(const QString& path, int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return beam::unexpected(system_failure(path, QStringLiteral("%1 を読めません: %2"), errno));
    if (!S_ISREG(info.st_mode))
        return beam::unexpected(not_a_file(path));
    // Pseudo files of the system say 0 whatever they hold, and some never end.
    if (info.st_size == 0)
        return beam::unexpected(refused(
            path, QStringLiteral("%1 は大きさ0のファイルです（空のファイルか、/proc などの擬似ファイル）")
                      .arg(shown_path(path))));
    if (info.st_size > input_file_bytes)
        return beam::unexpected(refused(
            path, QStringLiteral("%1 は大きすぎます（ウィンドウで開けるのは%2 MiBまで）")
                      .arg(shown_path(path), QString::number(input_file_bytes >> 20))));
    return qint64(info.st_size);
}

beam::Result<QByteArray> read_regular_file(const QString& path, std::atomic<qint64>& bytes_read) {
    // Not opened at all when the name is a device or a FIFO: opening some has effects. Opened
    // without waiting in case it has become one since.
    struct stat named {};
    if (::stat(QFile::encodeName(path).constData(), &named) == 0 && !S_ISREG(named.st_mode))
        return beam::unexpected(not_a_file(path));
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return beam::unexpected(system_failure(path, QStringLiteral("%1 を開けません: %2"), errno));
    const auto size = size_to_read(path, file.get());
    if (!size)
        return beam::unexpected(size.error());
    QByteArray bytes(*size, Qt::Uninitialized);
    qint64 got = 0;
    while (got < *size) {
        const ssize_t n = ::read(file.get(), bytes.data() + got, std::size_t(*size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return beam::unexpected(
                system_failure(path, QStringLiteral("%1 を読めません: %2"), errno));
        if (n == 0) // shortened since its size was taken
            break;
        got += n;
        bytes_read = got;
    }
    bytes.truncate(got);
    return bytes;
}

// What the worker and the waiting thread share; whichever ends last frees it.
struct Shared {
    std::mutex mutex;
    std::condition_variable ended;
    std::optional<beam::Result<QByteArray>> result;
    std::atomic<qint64> bytes_read{0};

    bool done() {
        const std::lock_guard lock(mutex);
        return result.has_value();
    }
};

// Whether the count of bytes read has stayed the same for `stall` since it was last seen to
// move.
class StallWatch {
  public:
    StallWatch(const Shared& shared, std::chrono::milliseconds stall)
        : shared_(shared), stall_(stall), moved_(std::chrono::steady_clock::now()) {}
    bool stalled() {
        const auto now = std::chrono::steady_clock::now();
        if (const qint64 read = shared_.bytes_read; read != seen_) {
            seen_ = read;
            moved_ = now;
        }
        return now - moved_ >= stall_;
    }

  private:
    const Shared& shared_;
    std::chrono::milliseconds stall_;
    std::chrono::steady_clock::time_point moved_;
    qint64 seen_ = 0;
};

// Waits with the thread's events running, when it has a loop to run them.
void wait_with_events(Shared& shared, StallWatch& watch) {
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(20ms);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (shared.done() || watch.stalled())
            loop.quit();
    });
    tick.start();
    // A key or a click meanwhile would act on a window whose input is about to be replaced.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void wait_without_events(Shared& shared, StallWatch& watch) {
    std::unique_lock lock(shared.mutex);
    while (!shared.result && !watch.stalled())
        shared.ended.wait_for(lock, 20ms);
}

} // namespace

beam::Result<QByteArray> read_in_worker(const QString& path, InputRead read,
                                        std::chrono::milliseconds stall) {
    auto shared = std::make_shared<Shared>();
    std::thread([shared, read = std::move(read)] {
        auto result = read(shared->bytes_read);
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
        shared->ended.notify_all();
    }).detach();
    {
        // Most files are read before a repaint would be due.
        std::unique_lock lock(shared->mutex);
        shared->ended.wait_for(lock, std::min(stall, std::chrono::milliseconds(50)),
                               [&] { return shared->result.has_value(); });
    }
    StallWatch watch(*shared, stall);
    if (!shared->done()) {
        const QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            wait_with_events(*shared, watch);
        else
            wait_without_events(*shared, watch);
    }
    const std::lock_guard lock(shared->mutex);
    if (shared->result)
        return std::move(*shared->result);
    const auto seconds = std::chrono::duration<double>(stall).count();
    return beam::unexpected(refused(
        path, QStringLiteral("%1 の読み込みが終わりません（%2秒のあいだ何も読めません）")
                  .arg(shown_path(path), QString::number(seconds))));
}

beam::Result<QByteArray> read_input_file(const QString& path) {
    return read_in_worker(
        path, [path](std::atomic<qint64>& bytes_read) { return read_regular_file(path, bytes_read); },
        input_file_stall);
}
