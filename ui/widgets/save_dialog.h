#pragma once

// The dialog that asks where to save: a name typed without a suffix takes that of the filter
// chosen ("PDF (*.pdf)" gives ".pdf"), so that the file written is the kind the user chose,
// and the question before overwriting is asked of that very name.

#include <QFileDialog>
#include <QString>
#include <QStringList>

// The suffix a filter names first: "pdf" of "PDF (*.pdf)"; empty when it names none.
QString filter_suffix(const QString& filter);

// The dialog, set up but not shown; `start` is the name it proposes, and its suffix chooses
// the filter first shown when a filter has it.
void prepare_save_dialog(QFileDialog& dialog, const QString& start, const QStringList& filters);

// Shows the dialog; the path chosen, or empty when the user cancelled.
QString ask_save_path(QWidget* parent, const QString& caption, const QString& start,
                      const QStringList& filters);
