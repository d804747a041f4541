#pragma once

// Lets the result of a calculation leave the result window: Ctrl+C copies the calculation
// sheet (text and image), Ctrl+S saves it, Ctrl+P prints it, and Ctrl+K opens the checks of
// the member; the same four in the window's context menu. The sheet is made anew from the
// input window's texts, which cannot change while the result window is shown, and the time
// at which the window was shown. Its checks are made anew too, from that calculation and the
// checks dialog's fields as it would open now, never kept from an earlier check: a sheet
// carries them once the fields belong to the window's beam and ask for checks, and says in
// one line why when they cannot be checked. Every sheet is headed by the project, member and
// designer that the checks dialog keeps.

#include <QDateTime>
#include <QObject>

#include <optional>

#include "design/member_check.h"

class CalculationSheet;
class QPrinter;
class TF_Main;
class TFResult;

class SheetActions : public QObject {
    Q_OBJECT
  public:
    SheetActions(TFResult* result, TF_Main* input);

    CalculationSheet sheet() const;
    // Where the save dialog starts: the member's name made safe for a file, else the title
    // and the span, in the last folder saved to, else the documents folder.
    QString default_save_path() const;
    // Writes the sheet; when it cannot, says so in a message box that names the file.
    bool save_to(const QString& path);
    void print_to(QPrinter& printer) const;
    // The checks' fields that the sheet carries now, if any.
    std::optional<beam::CheckTexts> checks() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void copy();
    void save_as();
    void print();
    void check_member();

    TFResult* result_;
    TF_Main* input_;
    QDateTime shown_at_;
};
