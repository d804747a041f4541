#include "app/runtime_folder.h"

#include <QDir>
#include <QString>
#include <QtGlobal>

#include <stdlib.h>
#include <unistd.h>

#include "files/temporaries.h"

namespace {

QtMessageHandler shown_by = nullptr;

void without_runtime_folder_messages(QtMsgType type, const QMessageLogContext& context,
                                     const QString& text) {
    const bool of_runtime_folder = text.startsWith(QLatin1String("QStandardPaths: ")) &&
                                   (text.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
                                    text.contains(QLatin1String("runtime directory")));
    if (shown_by && (type == QtFatalMsg || !of_runtime_folder))
        shown_by(type, context, text);
}

// A private folder made in `temporary`; empty when none can be made there.
QByteArray private_folder_in(const QByteArray& temporary) {
    QByteArray folder = temporary + "/simple-beam-runtime.XXXXXX";
    TemporaryWork making;
    if (temporary.isEmpty() || !mkdtemp(folder.data())) // made 0700, as Qt asks of it
        return {};
    making.made(folder);
    return folder;
}

} // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    path_ = private_folder_in(qgetenv("TMPDIR"));
    if (path_.isEmpty())
        path_ = private_folder_in("/tmp");
    if (!path_.isEmpty()) {
        qputenv("XDG_RUNTIME_DIR", path_);
        return;
    }
    // Qt's own runtime folder is made in QDir::tempPath(), which is the root when TMPDIR names
    // no folder.
    if (QDir::tempPath().isEmpty())
        qputenv("TMPDIR", "/tmp");
    shown_by = qInstallMessageHandler(without_runtime_folder_messages);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (path_.isEmpty())
        return;
    qunsetenv("XDG_RUNTIME_DIR");
    rmdir(path_.constData());
    forget_temporary(path_);
}
