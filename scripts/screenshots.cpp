// Renders each page of the input window and the result window, as they are at start,
// to PNG files in the folder given as the argument.

#include "U_Main.h"
#include "U_Result.h"
#include "page_control.h"
#include "startup.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

bool save(QWidget* window, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (window->grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(folder);

    const auto F_Main = create_windows();
    F_Main->show();
    bool ok = true;
    for (int page = 0; page < F_Main->PageControl1->count(); ++page) {
        F_Main->PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        ok = save(F_Main.get(), folder, QStringLiteral("input_page%1.png").arg(page + 1)) && ok;
    }
    F_Main->FResult->show();
    QApplication::processEvents();
    ok = save(F_Main->FResult, folder, QStringLiteral("result_window.png")) && ok;
    return ok ? 0 : 1;
}
