#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <semaphore>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/input_file.h"

namespace {

using namespace std::chrono_literals;

// Ends a read left blocked on a FIFO: at once when the test is over, or after a minute should
// the code under test wait on it in the test's own thread (the read then ends empty, which the
// test does not expect).
class FifoWatchdog {
  public:
    explicit FifoWatchdog(QString fifo)
        : fifo_(std::move(fifo)), dog_([this] {
              std::unique_lock lock(mutex_);
              over_.wait_for(lock, 60s, [this] { return done_; });
              release();
          }) {}
    ~FifoWatchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        over_.notify_all();
        dog_.join();
    }
    // A writer opened and closed gives whoever waits on the FIFO its end.
    void release() const {
        const int fd = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }

  private:
    QString fifo_;
    std::mutex mutex_;
    std::condition_variable over_;
    bool done_ = false;
    std::thread dog_;
};

QString make_fifo(const QTemporaryDir& dir) {
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    EXPECT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    return fifo;
}

QString write_file(const QTemporaryDir& dir, const char* name, const QByteArray& bytes,
                   qint64 size = -1) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    if (size >= 0) {
        EXPECT_TRUE(file.resize(size)); // sparse: no disk taken
    }
    return path;
}

// Only a regular file is read, whole, up to its size; the rest is refused naming the file once,
// without a wait.
TEST(InputFile, ReadsARegularFileAndRefusesTheRest) {
    QTemporaryDir dir;
    const QString fifo = make_fifo(dir);
    const FifoWatchdog watchdog(fifo);
    const QByteArray table = "name,span\r\nB1_x0041_居間,3000\r\n";
    const struct {
        const char* label;
        QString path;
        const char* told; // after the path; empty: read
        QByteArray bytes;
    } cases[] = {
        {"a table", write_file(dir, "beams.csv", table), "", table},
        {"a file of the largest size", write_file(dir, "full.csv", "a", input_file_bytes), "",
         QByteArray("a") + QByteArray(input_file_bytes - 1, '\0')},
        {"a larger one", write_file(dir, "huge.csv", "a", input_file_bytes + 1),
         " は大きすぎます（ウィンドウで開けるのは64 MiBまで）", {}},
        {"a FIFO", fifo, " はファイルではありません", {}},
        {"a folder", dir.path(), " はファイルではありません", {}},
        {"a device", QStringLiteral("/dev/zero"), " はファイルではありません", {}},
        {"a missing file", dir.filePath(QStringLiteral("none.csv")), " を開けません: ", {}},
        {"a name that looks like an argument", dir.filePath(QStringLiteral("%1%2.csv")),
         " を開けません: ", {}},
        {"an empty file", write_file(dir, "empty.csv", {}), " は大きさ0のファイルです", {}},
        {"a pseudo file that holds text", QStringLiteral("/proc/self/status"),
         " は大きさ0のファイルです", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto read = read_input_file(c.path);
        if (*c.told == '\0') {
            ASSERT_TRUE(read) << read.error().why;
            EXPECT_TRUE(*read == c.bytes);
            continue;
        }
        ASSERT_FALSE(read);
        const QString told = QString::fromStdString(read.error().why);
        EXPECT_TRUE(told.startsWith(c.path + QString::fromUtf8(c.told))) << told.toStdString();
        EXPECT_EQ(told.count(c.path), 1) << told.toStdString();
    }
}

// A read that stops is given up and told, naming the file; one that keeps moving is waited
// for, however long it takes. Meanwhile the thread's events run, as a window's repaints do.
TEST(InputFile, GivesUpAReadThatStopsAndRunsEventsMeanwhile) {
    int argc = 1;
    char name[] = "input_file_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString fifo = make_fifo(dir);
    const FifoWatchdog watchdog(fifo);
    // Steps of a slow read, each let go by a tick of the waiting thread's events; the slow read
    // comes first, before the ticks of the other have let go steps of their own.
    std::counting_semaphore<> step(0);
    constexpr int steps = 60;
    const struct {
        const char* label;
        InputRead read;
        bool given_up;
    } cases[] = {
        {"a read that moves slowly",
         [&step](std::atomic<qint64>& bytes_read) -> beam::Result<QByteArray> {
             for (int k = 1; k <= steps; ++k) {
                 step.acquire();
                 bytes_read = k;
             }
             return QByteArray(steps, 'x');
         },
         false},
        {"a FIFO that nobody writes",
         [fifo](std::atomic<qint64>&) -> beam::Result<QByteArray> {
             QFile file(fifo);
             file.open(QIODevice::ReadOnly); // waits for a writer
             return file.readAll();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            ++ticks;
            step.release();
        });
        tick.start(50);
        const auto read = read_in_worker(fifo, c.read, 1s);
        tick.stop();
        EXPECT_GT(ticks, 3);
        ASSERT_EQ(!read, c.given_up);
        if (!c.given_up)
            continue;
        const QString told = QString::fromStdString(read.error().why);
        EXPECT_EQ(told, fifo + QStringLiteral(" の読み込みが終わりません（1秒のあいだ何も読めません）"));
        watchdog.release();
    }
}

} // namespace
