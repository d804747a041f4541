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

// A name accepted in the dialog, and the filter chosen there.
struct SaveChoice {
    QString path, filter;
};

// The path written for a name typed in the dialog: kept when its suffix is one that a filter
// names (any case), so that the suffix typed decides the form; else with the chosen filter's
// suffix added, as "B1.2F" becomes "B1.2F.csv".
QString path_with_suffix(const SaveChoice& choice, const QStringList& filters);

// Shows the dialog; the name accepted, or an empty path when the user cancelled.
SaveChoice ask_save_choice(QWidget* parent, const QString& caption, const QString& start,
                           const QStringList& filters);
// The path to write for `choice` (path_with_suffix); when a suffix was added and a file of that
// name is there, the user is asked first, as the dialog asked of the name typed. Empty when the
// user cancelled.
QString confirmed_path(QWidget* parent, const SaveChoice& choice, const QStringList& filters);
// The dialog and then confirmed_path.
QString ask_save_path(QWidget* parent, const QString& caption, const QString& start,
                      const QStringList& filters);
