#pragma once

#include <QDir>
#include <QSet>
#include <QString>

#include "files/file_names.h"

// The files of the sheets that a batch writes into one folder, one for each computed row,
// named after the row's name made safe (files/file_names.h), never outside the folder. A row
// with an empty name, or a name an earlier row has taken, gets its line number instead.

class SheetNames {
  public:
    explicit SheetNames(const QString& folder);

    // The path of the next row's sheet.
    QString path_for(const QString& name, qint64 line);

  private:
    QDir folder_;
    QSet<QString> taken_;
};
