#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <optional>
#include <vector>

// The files that a run reads and writes, which nothing else it writes may replace: a sheet
// named as the input table or as the output would destroy it.
class KeptFiles {
  public:
    // Keeps the file that `path` names now ("-": the descriptor `standard`), by its device and
    // inode when it is a regular file, or by the place where it will be made when it is not
    // there yet; `why` is what writing over it is refused for ("入力の in.csv と同じファイルです").
    void keep(const QString& path, int standard, const QString& why);
    // Why writing `path` would replace a kept file; nothing when it would not.
    std::optional<QString> clash(const QString& path) const;

  private:
    struct Kept {
        std::optional<std::pair<dev_t, ino_t>> node;
        QByteArray place; // the folder's real path and the name, for a file to be made
        QString why;
    };
    std::vector<Kept> kept_;
};
