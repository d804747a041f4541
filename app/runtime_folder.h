#pragma once

#include <QByteArray>

// Where XDG_RUNTIME_DIR is unset (root, containers, cron), Qt's GUI start-up looks for a
// runtime folder, makes one of its own (at the root when TMPDIR names no folder) and says so
// on the standard error. Neither the windows nor the sheets the batch paints need one, so the
// program lends Qt an empty private one for its life, in TMPDIR or else /tmp, removed on the
// signals that end the program too (files/temporaries.h). Where none can be made, Qt's own
// attempt is kept to /tmp, where it fails as well, and its messages about it are not shown.
class PrivateRuntimeFolder {
  public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

  private:
    QByteArray path_;
};
