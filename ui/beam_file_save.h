#pragma once

// Lets the beam leave the input window as a file: Ctrl+S ("計算条件を保存(&S)...", an action of
// the window, no visible control) saves the beam as typed, with the checks' fields of the beam
// (ui/beam_checks.h) and the sheet's heading, as a table of one row in the batch's own columns
// (batch/beam_file_writer.h), CSV or .xlsx by the filter chosen. A saved beam counts as kept
// input (TF_Main::mark_input_kept).

#include <QObject>
#include <QString>

class TF_Main;

class BeamFileSave : public QObject {
    Q_OBJECT
  public:
    explicit BeamFileSave(TF_Main* window);

    // Where the dialog starts: the member's name (else "梁") with the suffix last saved, in the
    // folder last saved to (a beam's, else the sheet's), else the documents folder.
    QString default_save_path() const;
    // Writes the beam; when it cannot, says so in a message box that names the file once.
    bool save_to(const QString& path);

  private:
    void save_as();

    TF_Main* window_;
};
