// The yardstick of the start-up benchmark: the least a Qt Widgets program shows, one label
// in a window, built with the program's flags.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(804, 562);
    QLabel label(QStringLiteral("単純梁計算"), &window);
    label.move(16, 16);
    window.show();
    return QApplication::exec();
}
