#pragma once

#include <QIODevice>
#include <QString>

#include <memory>
#include <string>

#include "files/links.h"
#include "model/failure.h"

class QByteArray;

// A file being written. A regular file is written aside, in its own folder, and put in
// place whole by commit(), keeping the old one's permissions; dropped without commit(), it
// leaves the old file as it was. Anything else (a terminal, a pipe, a device, the standard
// output) is written in place and never replaced. Writes are buffered; a failed write or
// commit leaves errorString() naming the path and the system's reason; a failure to open or to
// commit names the path (what) and says that reason (why).
class OutputFile : public QIODevice {
  public:
    using Opened = beam::Result<std::unique_ptr<OutputFile>>;

    static Opened open(const QString& path, Links links);
    static Opened standard_output();
    ~OutputFile() override;

    beam::Result<void> commit();
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

  private:
    OutputFile(int fd, QString shown, QByteArray temp, QByteArray target);
    bool flush_buffer();
    void fail(int error);

    int fd_;
    QString shown_;     // the path as the user gave it
    QByteArray temp_;   // empty when written in place
    QByteArray target_; // what temp_ becomes
    std::string buffer_;
};

// Writes `bytes` to `path` through an OutputFile; a failure names `path`.
beam::Result<void> write_file(const QString& path, const QByteArray& bytes, Links links);
