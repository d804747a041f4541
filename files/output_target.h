#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <optional>

#include "files/failure_text.h"
#include "files/links.h"

// Where a file is written, and how: decided from what the path names before anything is
// written.
struct OutputTarget {
    enum class Kind {
        replace,    // a regular file, new or old: written aside, then renamed over it
        in_place,   // a device, a FIFO, a terminal: opened and written, never replaced
        descriptor, // one of the program's own descriptors, named as /dev/stdout and the like
    };
    Kind kind = Kind::replace;
    QByteArray path; // for replace, links resolved
    int descriptor = -1;
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// A failure names `path`.
beam::Result<OutputTarget> output_target(const QString& path, Links links);

// The folder that holds `path`.
QByteArray folder_of(const QByteArray& path);
// The path that a chain of links ends at, existing or not; errno set when it cannot.
std::optional<QByteArray> end_of_links(QByteArray path);
// A path as messages show it: its control characters escaped (model/shown_text.h), so that a
// file's name can neither forge a line of the messages nor steer the terminal.
QString shown_path(const QString& path);
// "PATH に書き出せません: WHY", the one form of a failure to write; PATH is shown escaped.
QString cannot_write(const QString& path, const QString& why);
// A failure of the file or folder at `path` (what), with the message shown for it (why).
beam::Failure file_failure(const QString& path, const QString& why);
// "フォルダ FOLDER にファイルを作れません: WHY" for a file that could not be made in `folder`,
// FOLDER shown escaped.
QString cannot_create_in(const QByteArray& folder, int error);

// Whether writing `output` would replace the regular file that `input` names, by whatever
// name; "-" is the standard output or input.
bool overwrites_input(const QString& output, const QString& input);
