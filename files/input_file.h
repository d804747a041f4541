#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

#include "files/failure_text.h"

// A file from outside read for a window: in a thread of its own, the window's events running
// meanwhile (its user input held back until the read ends), so that a file which never
// answers (a network share that hangs, a pseudo file of the system) leaves the window painted
// and is given up.
//
// Only a regular file is read, and only as many bytes as its size says: what the system shows
// as a file of size 0 (/proc, /sys) but yields bytes, or blocks, is never read.
inline constexpr qint64 input_file_bytes = qint64(64) << 20;
inline constexpr std::chrono::seconds input_file_stall{10};

// The bytes of the file at `path`, or why not; a failure names the path once.
beam::Result<QByteArray> read_input_file(const QString& path);

// Reads with `read` in a thread of its own, which counts in `bytes_read` what it has read:
// when that count stays the same for `stall`, the read is given up (the thread left to end
// on its own) and refused, naming `path`.
using InputRead = std::function<beam::Result<QByteArray>(std::atomic<qint64>& bytes_read)>;
beam::Result<QByteArray> read_in_worker(const QString& path, InputRead read,
                                        std::chrono::milliseconds stall);
