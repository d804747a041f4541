#pragma once

// The result window: three diagram images with their value labels. It only shows what
// TF_Main::draw_qmd put into it, and hides itself when closed; the same instance is
// shown again by the next calculation.

#include <QDialog>

class Image;
class QFrame;
class QLabel;
class QPushButton;

class TFResult : public QDialog {
    Q_OBJECT
  public:
    explicit TFResult(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    Image* IM_Calc1 = nullptr;
    Image* IM_Calc2 = nullptr;
    Image* IM_Calc3 = nullptr;
    QLabel* Label36 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Label38 = nullptr;
    QLabel* LA_r1 = nullptr;
    QLabel* LA_r2 = nullptr;
    QLabel* LA_Qmax = nullptr;
    QLabel* LA_Qmin = nullptr;
    QLabel* LA_Mmax = nullptr;
    QLabel* LA_Dmax = nullptr;
    QLabel* Label39 = nullptr;
    QLabel* Label40 = nullptr;
    QLabel* LA_m1 = nullptr;
    QLabel* LA_m2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* B_Close = nullptr;

    void B_CloseClick(QObject* Sender);
};
