#include "app/runtime_folder.h"

#include <QtGlobal>

#include <stdlib.h>
#include <unistd.h>

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    QByteArray folder = qgetenv("TMPDIR");
    if (folder.isEmpty())
        folder = "/tmp";
    folder += "/simple-beam-runtime.XXXXXX";
    if (!mkdtemp(folder.data())) // made 0700, as Qt asks of a runtime folder
        return;
    path_ = folder;
    qputenv("XDG_RUNTIME_DIR", path_);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (path_.isEmpty())
        return;
    qunsetenv("XDG_RUNTIME_DIR");
    rmdir(path_.constData());
}
