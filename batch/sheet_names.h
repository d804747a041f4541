#pragma once

#include <QDir>
#include <QSet>
#include <QString>

// The files of the sheets that a batch writes into one folder, one for each computed row,
// named after the row's name and made safe: no path separators, no "..", no control
// characters nor marks that turn the text's direction, no leading "-", no name that Windows
// keeps for a device, at most 255 bytes, never outside the folder. A row with an empty name, or a
// name an earlier row has taken, gets its line number instead.
// A row's name as the stem of a file name by the rules above; empty when nothing of it can
// serve. The result window proposes its sheet's file by the same rules.
QString safe_file_stem(const QString& name);

class SheetNames {
  public:
    explicit SheetNames(const QString& folder);

    // The path of the next row's sheet.
    QString path_for(const QString& name, qint64 line);

  private:
    QDir folder_;
    QSet<QString> taken_;
};
