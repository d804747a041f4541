#include "startup.h"

#include "U_Main.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("単純梁計算"));
    const auto F_Main = create_windows();
    F_Main->show();
    return QApplication::exec();
}
