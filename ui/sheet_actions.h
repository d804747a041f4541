#pragma once

// Lets the result of a calculation leave the result window: Ctrl+C copies the calculation
// sheet (text and image), Ctrl+S saves it, Ctrl+P prints it, and Ctrl+K opens the checks of
// the member; the same four in the window's context menu. The sheet is made anew from the
// input window's texts, which cannot change while the result window is shown, and the time
// at which the window was shown. Once checks ran with valid input in this run, every sheet
// after them carries the last such checks. Every sheet is headed by the project, member and
// designer that the checks dialog keeps, typed in this run or before.

#include <QDateTime>
#include <QObject>

#include <optional>

#include "model/member_check.h"

class CalculationSheet;
class QPrinter;
class TF_Main;
class TFResult;

class SheetActions : public QObject {
    Q_OBJECT
  public:
    SheetActions(TFResult* result, const TF_Main* input);

    CalculationSheet sheet() const;
    // Where the save dialog starts: the last folder saved to, else the documents folder.
    QString default_save_path() const;
    // Writes the sheet; when it cannot, says so in a message box that names the file.
    bool save_to(const QString& path);
    void print_to(QPrinter& printer) const;
    // The checks that the sheets carry, if any ran with valid input in this run.
    const std::optional<beam::CheckTexts>& checks() const { return checks_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void copy();
    void save_as();
    void print();
    void check_member();

    TFResult* result_;
    const TF_Main* input_;
    QDateTime shown_at_;
    std::optional<beam::CheckTexts> checks_;
};
