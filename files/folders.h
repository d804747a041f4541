#pragma once

#include <QString>

#include "model/expected.h"

// Makes `path` and the folders above it that are missing; the reason, naming the path, when
// it cannot.
beam::Expected<void, QString> make_folders(const QString& path);

// Whether a file can be made in the folder `path`: one is made and removed at once. The
// reason, naming the folder, when it cannot.
beam::Expected<void, QString> check_folder_takes_files(const QString& path);
