#pragma once

#include <QString>

#include "model/failure.h"

// Makes `path` and the folders above it that are missing; when it cannot, a failure of `path`
// whose reason names it.
beam::Result<void> make_folders(const QString& path);

// Whether a file can be made in the folder `path`: one is made and removed at once. When it
// cannot, a failure of `path` whose reason names the folder.
beam::Result<void> check_folder_takes_files(const QString& path);
