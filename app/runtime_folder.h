#pragma once

#include <QByteArray>

// Where XDG_RUNTIME_DIR is unset (root, containers, cron), Qt's GUI start-up looks for it
// and warns on the standard error. The batch paints its sheets offscreen and needs no
// runtime folder, so it lends Qt an empty private one for its life.
class PrivateRuntimeFolder {
  public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

  private:
    QByteArray path_;
};
