#pragma once

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

// Keeps a test from hanging on a FIFO that a writer opens and no one reads. Made before the
// work and ended after it; if the work has not ended within a bound far beyond any machine's
// slowness, the watchdog opens the FIFO for reading, which lets a blocked open() of the
// writer return (it is then drained), and rescued() says that the work waited.
class FifoWatchdog {
  public:
    explicit FifoWatchdog(QByteArray fifo, std::chrono::seconds bound = std::chrono::seconds(60))
        : fifo_(std::move(fifo)), thread_([this, bound] { watch(bound); }) {}
    ~FifoWatchdog() { end(); }

    // Called once the work returned: stops the watch.
    void end() {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
        if (reader_ >= 0)
            ::close(std::exchange(reader_, -1));
    }
    bool rescued() {
        end();
        return rescued_;
    }

  private:
    void watch(std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, bound, [this] { return ended_; }))
            return;
        rescued_ = true;
        reader_ = ::open(fifo_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // Drained, so that a write larger than the pipe's buffer returns too.
        char sink[4096];
        while (!changed_.wait_for(lock, std::chrono::milliseconds(10), [this] { return ended_; }))
            while (reader_ >= 0 && ::read(reader_, sink, sizeof sink) > 0) {
            }
    }

    QByteArray fifo_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
    bool rescued_ = false;
    int reader_ = -1;
    std::thread thread_;
};
