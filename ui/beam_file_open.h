#pragma once

// Opening a beam kept in a table file (.csv, .xlsx, .ods, read as --batch reads it) into the
// input window: the action 計算条件を開く (Ctrl+O), a file dropped on the window, and the file
// of the command line. The window's context menu lists its actions, this one among them.

#include <QObject>
#include <QString>

#include <optional>

#include "design/member_check.h"
#include "model/member_heading.h"

class QAction;
class TF_Main;

class BeamFileOpener : public QObject {
    Q_OBJECT
  public:
    // Adds the action, the context menu and the dropping of files to `window`, which owns it.
    explicit BeamFileOpener(TF_Main& window);
    // The opener of a window made by create_windows.
    static BeamFileOpener* of(TF_Main& window);

    // Opens the beam of the file at `path`: the one of its rows named `row`, else its only
    // row, else one the user picks from a list of their names, grouped by sheet. A workbook's
    // rows are those of every visible sheet with a table of beams, or of the sheet named by
    // `sheet` (hidden or not); a name on several sheets is picked from those. A file that
    // cannot be read, a row the batch refuses and a name not in the file are told in a message
    // box and leave the window as it was, and so does answering No when the input changed
    // since it was last kept. The beam opened brings its own checks' fields and heading, blank
    // where the row has none. Returns whether a beam was opened.
    bool open(const QString& path, const std::optional<QString>& row = std::nullopt,
              const QString& sheet = {});

    QAction* open_action() const { return action_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void choose_file();
    // The checks' fields and the heading that the dialog keeps, as last opened or at start:
    // typed into the dialog since, they count as changed input when a file would replace them.
    bool checks_changed() const;
    void mark_checks_kept();

    TF_Main& window_;
    QAction* action_;
    QString folder_; // where the last file was chosen
    std::optional<beam::CheckTexts> kept_checks_;
    beam::MemberHeading kept_heading_;
};

// The suffixes of the tables the window opens, as a drop or a file name gives them.
bool opens_as_table(const QString& path);
